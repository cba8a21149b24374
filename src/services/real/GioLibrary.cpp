// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/real/GioLibrary.h"

#include "services/real/LoadedLibrary.h"

#include <optional>

namespace platform {

namespace {

// Resolves GIO's functions by name once and hands out one shared table of them. load() yields
// either the filled table or the first problem met, and gioLibrary() keeps that outcome in a
// static, so a failed load is remembered and not tried again.
struct Loaded {
    std::optional<GioLibrary> functions;
    QString problem;
};

Loaded load() {
    // GObject's functions come with GIO, which needs GObject.
    LoadedLibrary library(GioLibraryFile);
    GioLibrary f;
    library.find("g_content_type_guess", f.contentTypeGuess);
    library.find("g_content_type_is_a", f.contentTypeIsA);
    library.find("g_app_info_get_default_for_type", f.appInfoGetDefaultForType);
    library.find("g_app_info_get_executable", f.appInfoGetExecutable);
    library.find("g_app_info_get_id", f.appInfoGetId);
    library.find("g_app_info_launch", f.appInfoLaunch);
    library.find("g_app_info_launch_uris", f.appInfoLaunchUris);
    library.find("g_app_info_monitor_get", f.appInfoMonitorGet);
    library.find("g_file_new_for_path", f.fileNewForPath);
    library.find("g_object_unref", f.objectUnref);
    library.find("g_signal_connect_data", f.signalConnectData);
    library.find("g_signal_handler_disconnect", f.signalHandlerDisconnect);
    Loaded l;
    l.problem = library.problem();
    // One missing function withholds the whole table, so a caller that got it need not test single
    // pointers.
    if (l.problem.isEmpty()) l.functions = f;
    return l;
}

}  // namespace

const GioLibrary* gioLibrary(QString* problem) {
    // Initialised once by the language's rules; threads arriving meanwhile wait for load() to
    // finish.
    static const Loaded loaded = load();
    if (problem) *problem = loaded.problem;
    return loaded.functions ? &*loaded.functions : nullptr;
}

}  // namespace platform
