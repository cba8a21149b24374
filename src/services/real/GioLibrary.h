// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// GIO's and GObject's functions that the desktop's associations call, looked up in GIO's
// library at the first look-up instead of linked: GIO and what it needs (GObject,
// GModule, libmount, libblkid, libselinux, libffi) took the start about 2 ms before
// main(), to map, relocate and initialise, and the way to the main menu's first paint
// needs none of it. GLib itself, which Qt links, is linked as before. GIO's headers still
// give the types.

#include <gio/gio.h>

#include <QString>

namespace platform {

struct GioLibrary {
    decltype(&g_content_type_guess) contentTypeGuess = nullptr;
    decltype(&g_content_type_is_a) contentTypeIsA = nullptr;
    decltype(&g_app_info_get_default_for_type) appInfoGetDefaultForType = nullptr;
    decltype(&g_app_info_get_executable) appInfoGetExecutable = nullptr;
    decltype(&g_app_info_get_id) appInfoGetId = nullptr;
    decltype(&g_app_info_launch) appInfoLaunch = nullptr;
    decltype(&g_app_info_launch_uris) appInfoLaunchUris = nullptr;
    decltype(&g_app_info_monitor_get) appInfoMonitorGet = nullptr;
    decltype(&g_file_new_for_path) fileNewForPath = nullptr;
    decltype(&g_object_unref) objectUnref = nullptr;
    decltype(&g_signal_connect_data) signalConnectData = nullptr;
    decltype(&g_signal_handler_disconnect) signalHandlerDisconnect = nullptr;
};

// GIO 2's library, in Debian's libglib2.0-0 beside GLib's.
inline constexpr const char* GioLibraryFile = "libgio-2.0.so.0";

// The functions, loaded at the first call (from any thread) and kept; nullptr when they
// cannot be, with the reason in `problem`.
const GioLibrary* gioLibrary(QString* problem = nullptr);

}  // namespace platform
