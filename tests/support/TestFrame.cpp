// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/TestFrame.h"

#include "menus/detail/Form3.h"
#include "menus/search/Form1.h"
#include "menus/main/Form0.h"
#include "menus/Navigation.h"
#include "menus/visualindex/Form2.h"

namespace testing {

// Owns the four menu forms, wires the navigation for each menu and keeps track of which form is
// active. form() loads a form before handing it out, while formUnloaded() gives it as it stands.
// The slots are filled before the navigation is made, because formUnloaded() dereferences them
// unchecked.
TestFrame::TestFrame(shell::Context& context) {
    using shell::Menu;
    m_forms[shell::menuIndex(Menu::Main)] = std::make_unique<shell::Form0>(context, *this);
    m_forms[shell::menuIndex(Menu::Search)] = std::make_unique<search::Form1>(context, *this);
    m_forms[shell::menuIndex(Menu::VisualIndex)] = std::make_unique<visualindex::Form2>(context, *this);
    m_forms[shell::menuIndex(Menu::Detail)] = std::make_unique<detail::Form3>(context, *this);
    m_navigation = std::make_unique<shell::Navigation>(*this, context);
    for (Menu menu : shell::AllMenus) m_navigation->wire(menu);
}

// Defined here because the header only forward-declares Navigation, and unique_ptr needs the full
// type to delete it.
TestFrame::~TestFrame() = default;

shell::MenuForm& TestFrame::form(shell::Menu menu) {
    shell::MenuForm& f = formUnloaded(menu);
    f.load();
    return f;
}

std::unique_ptr<platform::FormViewSeam> TestFrame::makeView(platform::FormEngine& engine, platform::FormKeyboard&,
                                                            const QString&) {
    return std::make_unique<TestFormView>(engine);
}

void TestFrame::moveAllForms(QPoint topLeftTwips) {
    for (auto& f : m_forms) f->setPositionTwips(topLeftTwips);
}

bool TestFrame::makeActive(shell::MenuForm* form) {
    // True means the active form really changed; a repeat gives false.
    if (m_active == form) return false;
    m_active = form;
    return true;
}

void TestFrame::formHidden(shell::MenuForm* form) {
    // Hiding a form that is not the active one leaves the active one alone.
    if (m_active == form) m_active = nullptr;
}

}  // namespace testing
