// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/catalog/Item.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace catalogtool {

// One change to a catalog after it was written, laid out on the pages as Jet does it, so
// that a file shows what years of editing in Access leave behind:
// - An update whose row still fits in the row's place is written there (padded).
//   A longer one moves: the new row goes to the table's last data page (or a new one),
//   its offset marked deleted (0x8000) so a plain scan skips it, and the row's old place
//   keeps only a pointer to it (row number, then the 3-byte page number), its offset
//   marked 0x4000. A moved row that grows again moves again; its earlier copy stays
//   behind as a stale row marked 0x8000, and the pointer is set to the newest copy.
// - A delete sets flags on the row's first place (the pointer, for a moved row): 0xC000
//   as Jackcess writes them, or only 0x8000.
struct RowEdit {
    enum class Kind { Update, Delete };
    enum class DeleteMark : std::uint16_t { DeletedAndLookup = 0xC000, Deleted = 0x8000 };

    Kind kind = Kind::Update;
    // The row edited: the first row not deleted whose Leitzahl is this text.
    QString leitzahl;
    // Update: the fields to change and their new values (nullopt for NULL).
    std::vector<std::pair<catalog::Field, std::optional<QString>>> changes;
    // Delete: the flags set.
    DeleteMark mark = DeleteMark::DeletedAndLookup;

    static RowEdit update(QString leitzahl, std::vector<std::pair<catalog::Field, std::optional<QString>>> changes) {
        return {Kind::Update, std::move(leitzahl), std::move(changes), DeleteMark::DeletedAndLookup};
    }
    static RowEdit remove(QString leitzahl, DeleteMark mark = DeleteMark::DeletedAndLookup) {
        return {Kind::Delete, std::move(leitzahl), {}, mark};
    }
};

}  // namespace catalogtool
