// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The real services, owned in one place, and the platform::Platform made of them. Build
// it after the QApplication; keep it alive as long as the frame.

#include "services/RealFileSystem.h"
#include "services/Services.h"
#include "services/real/GioAssociations.h"
#include "services/real/QtClipboard.h"
#include "services/real/QtProgramStarter.h"
#include "services/real/QtScreenMetrics.h"
#include "services/real/QtTimers.h"
#include "services/real/RealDrives.h"
#include "services/real/RealProcessControl.h"
#include "services/real/SdlGameControllers.h"
#include "widgets/RealMessageBoxes.h"
#include "widgets/RealPrinters.h"

#include <QHash>

#include <functional>

namespace platform {

struct RealPlatformOptions {
    QStringList cdRoots;                      // --cd DIR, in order; empty: the CDs mounted
    QHash<QString, QString> programBySuffix;  // association overrides ("zip" -> program)
    QString printToPdf;                       // print into this PDF instead of a printer
    std::function<void()> beforeMessageBox;   // runs before each message box is made
};

class RealPlatform {
public:
    explicit RealPlatform(const RealPlatformOptions& options = {});
    RealPlatform(const RealPlatform&) = delete;
    RealPlatform& operator=(const RealPlatform&) = delete;

    Platform& platform() { return m_platform; }

private:
    RealFileSystem m_fileSystem;
    RealDrives m_drives;
    GioAssociations m_associations;
    QtProgramStarter m_programs;
    RealProcessControl m_process;
    RealPrinters m_printers;
    RealMessageBoxes m_messageBoxes;
    QtClipboard m_clipboard;
    QtScreenMetrics m_screen;
    QtTimers m_timers;
    SdlGameControllers m_controllers{m_timers};
    Platform m_platform;
};

}  // namespace platform
