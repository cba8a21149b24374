// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A form's view and its inputs without widgets, for the tests of menu handlers that link
// the menus alone. They keep what toolkit/FormViewSeam.h promises: a text box raises its
// change only when the text really changes, at once inside setText; a list raises its
// click for every position >= 0 set, also the one it has, and none for -1; the grid
// follows its record set, raising rowColChange, and shows a fixed page of rows from its
// top row, which moves only to show a current row that left the page (a new list starts
// at its first row).

#include "toolkit/FormEngine.h"
#include "toolkit/FormViewSeam.h"
#include "toolkit/RecordSet.h"

#include <QObject>

#include <map>
#include <memory>
#include <vector>

namespace testing {

class TestFormView;

class TestTextBox final : public platform::TextInput {
public:
    TestTextBox(TestFormView& view, QString control) : m_view(view), m_control(std::move(control)) {}
    QString text() const override { return m_text; }
    void setText(const QString& text) override;
    bool takeFocus() override;
    void onChange(std::function<void()> handler) override { m_change.push_back(std::move(handler)); }

private:
    TestFormView& m_view;
    QString m_control;
    QString m_text;
    std::vector<std::function<void()>> m_change;
};

class TestList final : public platform::ListInput {
public:
    explicit TestList(QStringList items) : m_items(std::move(items)) {}
    int position() const override { return m_position; }
    bool setPosition(int position) override;
    void onClick(std::function<void()> handler) override { m_click.push_back(std::move(handler)); }

    const QStringList& items() const { return m_items; }

private:
    QStringList m_items;
    int m_position = -1;
    std::vector<std::function<void()>> m_click;
};

class TestGrid final : public platform::GridInput {
public:
    // Rows a page shows.
    static constexpr int PageRows = 7;

    explicit TestGrid(platform::RecordSet& records);
    int currentRow() const override { return m_records.currentRow(); }
    bool setCurrentRow(int row) override { return m_records.setCurrentRow(row); }
    int topRow() const override { return m_records.rowCount() == 0 ? -1 : m_top; }
    int visibleRowCount() const override;
    int visibleRow(int r) const override;
    bool setCurrentVisibleRow(int r) override;
    QString cellText(int row, int column) const override;
    void redraw() override { ++m_redraws; }

    void onRowColChange(std::function<void()> handler) override { m_rowColChange.push_back(std::move(handler)); }
    void onScroll(std::function<void()> handler) override { m_scroll.push_back(std::move(handler)); }
    void onDblClick(std::function<void()> handler) override { m_dblClick.push_back(std::move(handler)); }
    void onKeyPress(std::function<void(int key)> handler) override { m_keyPress.push_back(std::move(handler)); }

    // The user: a double click on the current row; the scroll bar moved to show `top`
    // first (as far as the rows allow).
    void doubleClick();
    void scrollByUser(int top);
    int redraws() const { return m_redraws; }

private:
    void followRecordSet(int row);
    void setTop(int top);

    platform::RecordSet& m_records;
    QObject m_connections;  // ends the record set's connections with the grid
    int m_top = 0;
    int m_redraws = 0;
    std::vector<std::function<void()>> m_rowColChange, m_scroll, m_dblClick;
    std::vector<std::function<void(int)>> m_keyPress;
};

// The view: shown or hidden, its place, its face and what it hosts. The keyboard focus is
// on one of its inputs (focus() names it), on the view itself, or elsewhere.
class TestFormView final : public platform::FormViewSeam {
public:
    explicit TestFormView(platform::FormEngine& engine) : m_engine(engine) {}

    void showInFront() override { m_shown = true; }
    void hideForm() override;
    bool isShownInFrame() const override { return m_shown; }
    void place(const QRect& logical) override { m_place = logical; }
    void setBackground(const QImage& face) override { m_background = face; }
    void redraw() override { ++m_redraws; }
    QImage formImage() override { return m_background; }
    void takeKeyboardFocus() override;

    platform::TextInput& hostTextBox(platform::ControlName control, const platform::InputColours& colours) override;
    platform::ListInput& hostList(platform::ControlName control, const QStringList& items,
                                  const platform::InputColours& colours) override;
    platform::GridInput& hostGrid(platform::ControlName control, platform::RecordSet& records) override;
    platform::TextInput* textInput(platform::ControlName control) const override;

    // Whether the input at the control can take the focus now: the view shows and the
    // control is visible.
    bool canFocus(const QString& control) const;
    void setFocus(const QString& control) {
        m_focus = control;
        m_viewHasFocus = false;
    }
    const QString& focus() const { return m_focus; }
    bool viewHasFocus() const { return m_viewHasFocus; }

    const QImage& background() const { return m_background; }
    QRect placed() const { return m_place; }
    int redraws() const { return m_redraws; }

private:
    platform::FormEngine& m_engine;
    bool m_shown = false;
    bool m_viewHasFocus = false;
    QString m_focus;
    QRect m_place;
    QImage m_background;
    int m_redraws = 0;
    std::map<QString, std::unique_ptr<TestTextBox>> m_textBoxes;
    std::vector<std::unique_ptr<TestList>> m_lists;
    std::vector<std::unique_ptr<TestGrid>> m_grids;
};

}  // namespace testing
