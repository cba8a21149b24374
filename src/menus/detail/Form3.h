// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/RecordSet.h"
#include "menus/MenuForm.h"

namespace detail {

// The detail menu: one item with all its fields, its screenshot (small and enlarged),
// its e-mail and home page addresses and its actions. The record is looked up again by
// DetailLeitzahl each time the form comes to the front.
class Form3 : public shell::MenuForm {
    Q_OBJECT
public:
    Form3(shell::Context& context, shell::Frame& frame);

    // The item actions, the screenshot and the home-page program for DetailLeitzahl.
    void Restart() override;

    // Once the menu was left through one of its hot spots it goes without a question.
    bool Form_Unload() override;

    // Back to the screenshot in normal size (Grossbild_Click); every way out of the detail
    // menu runs that click first, so the menu always opens in the normal view.
    void closeEnlargedView();
    bool isEnlarged() const;

    void BildschirmfotoAuswahl_Click();
    void Image1_Click();
    void Grossbild_Click();
    void EmailClipboardAufrufen_Click();
    void HomepageClipboardAufrufen_Click();
    void Browser_URL_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void letGoAtTheBack() override;
    void makeAgainInFront() override;

private:
    void bindFields();
    void connectHandlers();
    void runDetailQuery();
    void showMissingAddresses();
    void copyToClipboard(platform::ControlName highlight, platform::ControlName label);
    void enlarge();

    platform::RecordSet m_data1;
    bool m_placeholderLetGo = false;  // Image1 showed the placeholder when the menu went
};

}  // namespace detail
