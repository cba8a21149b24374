// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The four menu forms and the navigation between them in a frame without a window: each
// form's view is a TestFormView. For the tests of menu handlers that link the menus alone
// and run without widgets.

#include "menus/Frame.h"
#include "menus/MenuForm.h"
#include "model/state/Context.h"
#include "tests/support/TestView.h"

#include <array>
#include <memory>

namespace shell {
class Navigation;
}

namespace testing {

class TestFrame final : public shell::Frame {
public:
    explicit TestFrame(shell::Context& context);
    ~TestFrame() override;

    // As the frame window's start: the main menu loaded and shown.
    void start() { form(shell::Menu::Main).show(); }

    shell::MenuForm& form(shell::Menu menu) override;
    shell::MenuForm& formUnloaded(shell::Menu menu) override { return *m_forms[shell::menuIndex(menu)]; }
    std::unique_ptr<platform::FormViewSeam> makeView(platform::FormEngine& engine, platform::FormKeyboard& keyboard,
                                                     const QString& name) override;
    void setCaption(const QString& caption) override { m_caption = caption; }
    void moveAllForms(QPoint topLeftTwips) override;
    bool makeActive(shell::MenuForm* form) override;
    void formHidden(shell::MenuForm* form) override;

    const QString& caption() const { return m_caption; }
    shell::MenuForm* activeForm() const { return m_active; }
    TestFormView& view(shell::Menu menu) { return static_cast<TestFormView&>(*formUnloaded(menu).view()); }

private:
    std::array<std::unique_ptr<shell::MenuForm>, 4> m_forms;
    std::unique_ptr<shell::Navigation> m_navigation;
    shell::MenuForm* m_active = nullptr;
    QString m_caption;
};

}  // namespace testing
