// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/FormViewSeam.h"
#include "toolkit/RecordSet.h"
#include "menus/MenuForm.h"

namespace search {

// The search menu: the catalog in a grid, narrowed by name, description and category as
// the user types, sorted by the sort hot spots; the item actions for the current row.
class Form1 : public shell::MenuForm {
    Q_OBJECT
public:
    Form1(shell::Context& context, shell::Frame& frame);
    ~Form1() override;

    void Restart() override;

    platform::RecordSet& Data1() { return m_data1; }
    platform::GridInput& DBGrid() const { return *m_grid; }
    platform::TextInput& Text2() const { return *m_text2; }
    platform::TextInput& Text3() const { return *m_text3; }
    platform::ListInput& Kategorieauswahl() const { return *m_kategorieauswahl; }
    platform::ListInput& Kategorieauswahl1() const { return *m_kategorieauswahl1; }

    // The handlers, run by the controls (and callable as the program runs them).
    void Text2_Change();
    void Text3_Change();
    void Kategorieauswahl_Click();
    void Kategorieauswahl1_Click();
    void SucheLöschenAufrufen_Click();
    void ProduktAufrufen_Click();
    void AutorAufrufen_Click();
    void CD1Aufrufen_Click();
    void CD2Aufrufen_Click();
    void RechterPfeilAufrufen_Click();
    void DBGrid_RowColChange();
    // Its delay's tick, WAit_For_Refresh_Timer, is the navigation's.
    void DBGrid_DblClick();
    void Leitzahl_Change();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void createInputs();
    void bindRecord();
    void connectHandlers();
    // Sets the record source, keeps the text in LetzteAbfrage and refreshes. A query the
    // catalog rejects keeps the previous rows, current record and query.
    void runQuery(const QString& sql);
    // One of the four sort hot spots: clear, run its query (of N), hide its highlight.
    void sortBy(QString (*query)(const QString& n), platform::ControlName highlight);
    void focusSearchBox(const QString& which);

    platform::RecordSet m_data1;
    // Hosted by the view, which owns them.
    platform::GridInput* m_grid = nullptr;
    platform::TextInput* m_text2 = nullptr;
    platform::TextInput* m_text3 = nullptr;
    platform::ListInput* m_kategorieauswahl = nullptr;
    platform::ListInput* m_kategorieauswahl1 = nullptr;
};

}  // namespace search
