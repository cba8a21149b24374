// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A label bound to a field: its caption shows the field of the record set's current
// record (text boxes bind with RecordSet::bindText and their own setText).

#include "toolkit/FormEngine.h"
#include "toolkit/RecordSet.h"

namespace platform {

inline void bindCaption(RecordSet& records, catalog::Field field, FormEngine& form, ControlRef label) {
    const QString name = form.control(label).name;  // an unknown label fails here, not later
    records.bindText(field, [&form, name](const QString& text) { form.setCaption(name, text); });
}

}  // namespace platform
