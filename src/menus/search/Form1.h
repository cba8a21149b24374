// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "menus/ListForm.h"
#include "toolkit/FormViewSeam.h"

namespace search {

// The search menu: the catalog in a grid, narrowed by name, description and category as
// the user types, sorted by the sort hot spots; the item actions for the current row.
class Form1 : public shell::ListForm {
    Q_OBJECT
public:
    Form1(shell::Context& context, shell::Frame& frame);
    ~Form1() override;

    void Restart() override;

    platform::TextInput& Text2() const { return *m_text2; }
    platform::TextInput& Text3() const { return *m_text3; }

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
    // A query the catalog took is kept in LetzteAbfrage; a rejected one leaves it as it was.
    void queryTaken(const QString& sql) override;
    // One of the four sort hot spots: clear, run its query (of N), hide its highlight.
    void sortBy(QString (*query)(const QString& n), platform::ControlName highlight);
    void focusSearchBox(const QString& which);

    // Hosted by the view, which owns them.
    platform::TextInput* m_text2 = nullptr;
    platform::TextInput* m_text3 = nullptr;
};

}  // namespace search
