// SPDX-License-Identifier: GPL-3.0-or-later
// draw_timer: the time from a user's event to the drawing it causes on an X screen, as the
// X server sees it (DAMAGE events), for the window benchmarks of bench/window/.
//
//   draw_timer first-paint TITLE COMMAND [ARG...]
//       starts COMMAND and prints the milliseconds from its start until a window named
//       TITLE is first drawn over at least half its area; then ends COMMAND.
//   draw_timer steps WINDOW STEP...
//       for each STEP, sends it through XTEST and prints "STEP MS": the milliseconds from
//       sending it until the last drawing on WINDOW (a decimal or 0x window id) before the
//       window stays undrawn for the quiet time (DRAW_TIMER_QUIET_MS, 150 ms). A STEP is
//       key:KEYSYM (a, BackSpace, Return), click:X,Y (window pixels; the pointer moves
//       there and rests first, untimed), or wait:MS.
//
// Xvfb draws a request when it runs it, so a damage event is the moment the pixels are
// on the screen; the events are read as they come (poll on the connection).

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The keysym of a key name: a printable ASCII character is its own, and a few named keys.
xcb_keysym_t keysymOf(const std::string& name) {
    if (name.size() == 1 && name[0] > 0x20 && name[0] < 0x7f) return xcb_keysym_t(name[0]);
    static const std::map<std::string, xcb_keysym_t> named = {
        {"space", 0x20},  {"BackSpace", 0xff08}, {"Tab", 0xff09},  {"Return", 0xff0d}, {"Escape", 0xff1b},
        {"Down", 0xff54}, {"Up", 0xff52},        {"Next", 0xff56}, {"Prior", 0xff55}};
    auto it = named.find(name);
    return it == named.end() ? 0 : it->second;
}

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

[[noreturn]] void die(const char* what) {
    std::fprintf(stderr, "draw_timer: %s\n", what);
    std::exit(2);
}

struct Display {
    xcb_connection_t* c = nullptr;
    xcb_screen_t* screen = nullptr;
    uint8_t damageEvent = 0;

    Display() {
        c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c)) die("cannot open the display");
        screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c, &xcb_damage_id);
        if (!damage || !damage->present) die("the X server has no DAMAGE extension");
        damageEvent = damage->first_event;
        free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
        const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(c, &xcb_test_id);
        if (!xtest || !xtest->present) die("the X server has no XTEST extension");
    }
    ~Display() { xcb_disconnect(c); }

    // Raw rectangles: an event for every drawing, however small.
    void watch(xcb_window_t w) { xcb_damage_create(c, xcb_generate_id(c), w, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES); }

    // The next event, or nullptr after `timeoutMs` (negative: wait for ever).
    xcb_generic_event_t* next(double timeoutMs) {
        if (xcb_generic_event_t* e = xcb_poll_for_event(c)) return e;
        xcb_flush(c);
        pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
        if (poll(&p, 1, timeoutMs < 0 ? -1 : int(timeoutMs + 0.999)) <= 0) return nullptr;
        return xcb_poll_for_event(c);
    }

    std::string title(xcb_window_t w) {
        xcb_intern_atom_reply_t* name = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 12, "_NET_WM_NAME"), nullptr);
        std::string out;
        for (xcb_atom_t atom : {name ? name->atom : xcb_atom_t(XCB_ATOM_NONE), xcb_atom_t(XCB_ATOM_WM_NAME)}) {
            if (atom == XCB_ATOM_NONE) continue;
            xcb_get_property_reply_t* p =
                xcb_get_property_reply(c, xcb_get_property(c, 0, w, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
            if (p && xcb_get_property_value_length(p) > 0)
                out.assign(static_cast<const char*>(xcb_get_property_value(p)),
                           size_t(xcb_get_property_value_length(p)));
            free(p);
            if (!out.empty()) break;
        }
        free(name);
        return out;
    }

    std::pair<int, int> size(xcb_window_t w) {
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
        if (!g) return {0, 0};
        std::pair<int, int> s{g->width, g->height};
        free(g);
        return s;
    }
};

int firstPaint(const std::string& title, char** command) {
    Display d;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(d.c, d.screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(d.c);
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) die("fork failed");
    if (pid == 0) {
        execvp(command[0], command);
        _exit(127);
    }
    double found = -1;
    std::map<xcb_window_t, bool> named;  // windows known to carry the title
    while (found < 0 && msSince(start) < 30000) {
        xcb_generic_event_t* e = d.next(1000);
        if (!e) continue;
        const uint8_t type = e->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            d.watch(reinterpret_cast<xcb_create_notify_event_t*>(e)->window);  // InputOnly ones fail: ignored
        } else if (type == d.damageEvent + XCB_DAMAGE_NOTIFY) {
            const auto* n = reinterpret_cast<xcb_damage_notify_event_t*>(e);
            const double at = msSince(start);
            auto it = named.find(n->drawable);
            if (it == named.end() || !it->second) named[n->drawable] = d.title(n->drawable) == title;
            if (named[n->drawable] &&
                2 * int(n->area.width) * int(n->area.height) >= n->geometry.width * n->geometry.height)
                found = at;
        }
        free(e);
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    if (found < 0) die("the window was never drawn");
    std::printf("%.2f\n", found);
    return 0;
}

// Milliseconds until the last drawing on the window before `quietMs` without one, from
// `start`; -1 when nothing was drawn within `limitMs`.
double lastDrawing(Display& d, xcb_window_t, Clock::time_point start, double quietMs, double limitMs) {
    double last = -1;
    for (;;) {
        const double now = msSince(start);
        const double wait = last < 0 ? limitMs - now : quietMs - (now - last);
        if (wait <= 0) break;
        xcb_generic_event_t* e = d.next(wait);
        if (!e) continue;
        if ((e->response_type & 0x7f) == d.damageEvent + XCB_DAMAGE_NOTIFY) last = msSince(start);
        free(e);
    }
    return last;
}

void drain(Display& d, double quietMs) { lastDrawing(d, 0, Clock::now(), quietMs, quietMs); }

int steps(xcb_window_t w, int count, char** args) {
    Display d;
    const char* quietText = std::getenv("DRAW_TIMER_QUIET_MS");
    const double quiet = quietText ? std::atof(quietText) : 150;
    d.watch(w);
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(d.c);
    drain(d, quiet);
    for (int i = 0; i < count; ++i) {
        const std::string step = args[i];
        if (step.rfind("wait:", 0) == 0) {
            usleep(useconds_t(std::atoi(step.c_str() + 5)) * 1000);
            drain(d, quiet);
            continue;
        }
        Clock::time_point start;
        if (step.rfind("key:", 0) == 0) {
            const xcb_keysym_t sym = keysymOf(step.substr(4));
            xcb_keycode_t* codes = sym == 0 ? nullptr : xcb_key_symbols_get_keycode(symbols, sym);
            if (!codes || !codes[0]) die(("no key for " + step).c_str());
            start = Clock::now();
            xcb_test_fake_input(d.c, XCB_KEY_PRESS, codes[0], XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
            xcb_test_fake_input(d.c, XCB_KEY_RELEASE, codes[0], XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
            free(codes);
        } else if (step.rfind("click:", 0) == 0) {
            int x = 0, y = 0;
            if (std::sscanf(step.c_str() + 6, "%d,%d", &x, &y) != 2) die(("bad step " + step).c_str());
            xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
                d.c, xcb_translate_coordinates(d.c, w, d.screen->root, int16_t(x), int16_t(y)), nullptr);
            if (!at) die("the window is gone");
            xcb_test_fake_input(d.c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, d.screen->root, at->dst_x, at->dst_y, 0);
            free(at);
            drain(d, quiet);  // the hover it causes is not the click's
            start = Clock::now();
            xcb_test_fake_input(d.c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
            xcb_test_fake_input(d.c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        } else {
            die(("bad step " + step).c_str());
        }
        xcb_flush(d.c);
        const double ms = lastDrawing(d, w, start, quiet, 5000);
        std::printf("%s %.2f\n", step.c_str(), ms);
        std::fflush(stdout);
    }
    xcb_key_symbols_free(symbols);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[1], "first-paint") == 0) return firstPaint(argv[2], argv + 3);
    if (argc >= 3 && std::strcmp(argv[1], "steps") == 0)
        return steps(xcb_window_t(std::strtoul(argv[2], nullptr, 0)), argc - 3, argv + 3);
    std::fprintf(stderr,
                 "usage: draw_timer first-paint TITLE COMMAND [ARG...]\n"
                 "       draw_timer steps WINDOW key:KEYSYM|click:X,Y|wait:MS ...\n");
    return 2;
}
