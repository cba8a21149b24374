// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/real/LoadedLibrary.h"

#include <dlfcn.h>

namespace platform {

LoadedLibrary::LoadedLibrary(const char* file) : m_file(file) {
    // RTLD_LOCAL: its symbols are the program's only through find(). Never closed: its
    // threads and the callbacks given to it live in it.
    m_library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!m_library) m_problem = QString::fromLocal8Bit(dlerror());
}

void* LoadedLibrary::symbol(const char* name) {
    if (!m_library) return nullptr;
    void* found = dlsym(m_library, name);
    if (!found && m_problem.isEmpty())
        m_problem = QStringLiteral("%1 has no %2").arg(QLatin1String(m_file), QLatin1String(name));
    return found;
}

}  // namespace platform
