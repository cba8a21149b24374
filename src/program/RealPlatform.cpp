// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/RealPlatform.h"

namespace platform {

// Builds the platform services from the options and gathers them in m_platform. Members are
// initialised in the order the class declares them, whatever this list says, and m_programs is
// handed the address of m_associations.
RealPlatform::RealPlatform(const RealPlatformOptions& options)
    : m_drives(options.cdRoots), m_associations(options.programBySuffix), m_programs(&m_associations),
      m_printers(options.printToPdf),
      m_messageBoxes(options.beforeMessageBox), m_platform{m_fileSystem, m_drives,   m_associations, m_programs,
                                                           m_process,    m_printers, m_messageBoxes, m_clipboard,
                                                           m_screen,     m_timers,   m_controllers} {}

}  // namespace platform
