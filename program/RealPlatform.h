// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The real services, owned in one place, and the platform::Platform made of them. Build
// it after the QApplication; keep it alive as long as the frame.

#include "platform/RealFileSystem.h"
#include "platform/Services.h"
#include "platform/real/GioAssociations.h"
#include "platform/real/QtClipboard.h"
#include "platform/real/QtProgramStarter.h"
#include "platform/real/QtScreenMetrics.h"
#include "platform/real/QtTimers.h"
#include "platform/real/RealDrives.h"
#include "platform/real/RealProcessControl.h"
#include "platform/widgets/RealMessageBoxes.h"
#include "platform/widgets/RealPrinters.h"

#include <QHash>

namespace platform {

struct RealPlatformOptions {
    QStringList cdRoots;                      // --cd DIR, in order; empty: optical drives
    QHash<QString, QString> programBySuffix;  // association overrides ("zip" -> program)
    QString printToPdf;                       // print into this PDF instead of a printer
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
    Platform m_platform;
};

}  // namespace platform
