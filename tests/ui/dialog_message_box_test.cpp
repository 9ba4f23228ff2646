// The three-button question and the About box.

#include "dialog_fixtures.h"

#include "ui/dialogs/about_box.h"
#include "ui/dialogs/message_box3.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace cb::test {
namespace {

// Looks the button up by object name in whichever modal widget is active and gives nullptr when no
// modal window is up, so the callers that dereference the result at once depend on the box being
// open.
QPushButton* ModalButton(const char* name)
{
    QWidget* w = QApplication::activeModalWidget();
    return w ? w->findChild<QPushButton*>(name) : nullptr;
}

TEST(DialogMessageBox3, ReturnsTheButtonClickedAndShowsOnlyTheSetsButtons)
{
    struct Case {
        int buttons;
        const char* click; // a button name, or nullptr for Escape
        int answer;
        const char* shown; // Y N C of the buttons on show
    };
    // Each row pairs a button set with a click and the expected answer, for example kMbYesNo
    // closed with Escape answers kMrNo, and set 0 shows all three buttons, with Yes answering
    // kMrOk.
    const Case cases[] = {
        {kMbOk, "btnYes", kMrOk, "Y"},          {kMbOk, nullptr, kMrOk, "Y"},
        {kMbYesNo, "btnYes", kMrOk, "YN"},      {kMbYesNo, "btnNo", kMrNo, "YN"},
        {kMbYesNo, nullptr, kMrNo, "YN"},       {kMbYesNoCancel, "btnNo", kMrNo, "YNC"},
        {kMbYesNoCancel, "btnCancel", kMrCancel, "YNC"}, {kMbYesNoCancel, nullptr, kMrCancel, "YNC"},
        {0, "btnYes", kMrOk, "YNC"},
    };
    for (const Case& c : cases) {
        std::string shown;
        QString okCaption;
        // The lambda is set up before MessageBox3 is called and reaches the box only through
        // activeModalWidget, so everything it checks and clicks must happen while the box is open.
        WhileModal([&] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            // Letters are appended in Yes, No, Cancel order, so the visible buttons compare as one
            // string such as "YN".
            for (auto [name, letter] : {std::pair{"btnYes", 'Y'}, {"btnNo", 'N'}, {"btnCancel", 'C'}})
                if (ModalButton(name)->isVisible())
                    shown += letter;
            // The caption is read before the click, because clicking closes the box. It is
            // expected to be "Ok" only for kMbOk and "Yes" for every other set, set 0 included.
            okCaption = ModalButton("btnYes")->text();
            if (c.click)
                ModalButton(c.click)->click();
            else
                QTest::keyClick(box, Qt::Key_Escape);
        });
        const int answer = MessageBox3(nullptr, "Save Battle?", "Save changes to this battle?", c.buttons);
        SCOPED_TRACE(testing::Message() << "set " << c.buttons << " click " << (c.click ? c.click : "Escape"));
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(okCaption, c.buttons == kMbOk ? "Ok" : "Yes");
    }
}

TEST(DialogMessageBox3, EnterTakesTheFirstButtonAndCaptionsCanBeChosen)
{
    // Return with no click answers kMrOk, so the first button is the default.
    WhileModal([] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Return); });
    EXPECT_EQ(MessageBox3(nullptr, "Save Game?", "Save game in progress?", kMbYesNoCancel), kMrOk);

    QString captions;
    WhileModal([&] {
        for (const char* n : {"btnYes", "btnNo", "btnCancel"})
            captions += ModalButton(n)->text() + "|";
        ModalButton("btnCancel")->click();
    });
    // AskThreeButtons numbers its buttons from 1, so Cancel, the third, answers 3, and the three
    // captions replace Yes, No and Cancel in that order.
    EXPECT_EQ(AskThreeButtons(nullptr, "Question", "Which?", "First", "Second", "Third"), 3);
    EXPECT_EQ(captions, "First|Second|Third|");
}

TEST(DialogAboutBox, ShowsTheVersionAndClosesWithOk)
{
    TAboutBox about;
    EXPECT_EQ(about.findChild<QLabel*>("lblVersion")->text(), "Version 1.16.2");
    // Return accepts the About box, so exec returns QDialog::Accepted.
    WhileModal([&] { QTest::keyClick(&about, Qt::Key_Return); });
    EXPECT_EQ(about.exec(), QDialog::Accepted);
}

} // namespace
} // namespace cb::test
