// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "menus/MenuForm.h"
#include "toolkit/FormViewSeam.h"
#include "toolkit/RecordSet.h"

#include <functional>

namespace shell {

// What the two list forms (the search menu and the visual index) have alike: a record
// set over the catalog that a query fills, the grid that shows it and the two category
// lists, of which a choice in one clears the other. Each form hosts its inputs and sets
// their handlers.
class ListForm : public MenuForm {
    Q_OBJECT
public:
    ListForm(const platform::FormLayout& layout, Context& context, Frame& frame);
    ~ListForm() override;

    platform::RecordSet& Data1() { return m_data1; }
    platform::GridInput& DBGrid() const { return *m_grid; }
    platform::ListInput& Kategorieauswahl() const { return *m_kategorieauswahl; }
    platform::ListInput& Kategorieauswahl1() const { return *m_kategorieauswahl1; }

protected:
    // Sets the record source and refreshes. A query the catalog rejects is reported and
    // keeps the previous rows, current record and source.
    void runQuery(const QString& sql);
    // After each query the catalog took, with its text.
    virtual void queryTaken(const QString& sql) { Q_UNUSED(sql); }

    // A choice in one category list: clears `otherList`, then runs `query`. Clearing a
    // list raises its click, which lands here again while KategorieWahlAktiv is set and
    // then does nothing.
    void chooseCategory(platform::ListInput& otherList, const std::function<void()>& query);

    platform::RecordSet m_data1;
    // Hosted by the view, which owns them; the form sets them as it hosts them.
    platform::GridInput* m_grid = nullptr;
    platform::ListInput* m_kategorieauswahl = nullptr;
    platform::ListInput* m_kategorieauswahl1 = nullptr;
};

}  // namespace shell
