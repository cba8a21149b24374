// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// libcdio's NRG driver believes the footer at the end of an NRG image: it allocates and
// reads as much as the footer's offset says, and walks the chunks behind it without
// checking that their lengths fit. A footer that points outside the file, or chunks that
// run past the footer, make it read out of bounds. So before an NRG image goes to the
// driver, the footer and the chain of chunk headers are checked against the file (the
// chunks' contents are left to the driver).

#include <QFile>
#include <QString>

#include <optional>

namespace cd {

// What is wrong with the NRG footer and chunk chain of `file` (a Dutch phrase for the
// damage message), or nullopt when the driver may read them.
std::optional<QString> nrgFooterProblem(QFile& file);

}  // namespace cd
