/*
 * Tests DateEdit. readDate turns one text into a date or an invalid QDate. A fixture window puts a
 * line edit before the field, so the field can be entered by Tab or by a click. The tests check
 * that a date typed in full replaces the one shown and is reformatted on leaving the field. Text
 * that cannot be read stays as typed, shown in a different colour. The arrow keys move the date by
 * a day, and F4 opens a calendar popup whose choice is taken back into the field.
 */
#include "platform/widgets/dateedit.h"

#include <QCalendarWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(DateEdit, ReadsTheTextAsOneDate)
{
    // Accepted: dot, slash, dash or no separator; one- or two-digit day and month; two- or
    // four-digit years; surrounding spaces. Rejected: dates that do not exist, day 0, month 13, a
    // three-digit year, a missing year, year 1899, a three-digit day, trailing characters and
    // empty text.
    const struct
    {
        QString text;
        QDate date;
    } cases[] = {
        { u"01.11.2025"_s, QDate(2025, 11, 1) },
        { u"1.11.2025"_s, QDate(2025, 11, 1) },
        { u"1.1.2025"_s, QDate(2025, 1, 1) },
        { u"01112025"_s, QDate(2025, 11, 1) },
        { u"011125"_s, QDate(2025, 11, 1) },
        { u"1/11/2025"_s, QDate(2025, 11, 1) },
        { u"1-11-25"_s, QDate(2025, 11, 1) },
        { u"29.02.2024"_s, QDate(2024, 2, 29) },
        { u" 31.12.2024 "_s, QDate(2024, 12, 31) },
        { u"29.02.2025"_s, {} },
        { u"31.04.2025"_s, {} },
        { u"0.1.2025"_s, {} },
        { u"1.13.2025"_s, {} },
        { u"01.11.202"_s, {} },
        { u"01.11"_s, {} },
        { u"1.11.1899"_s, {} },
        { u"011.1.2025"_s, {} },
        { u"1.11.2025x"_s, {} },
        { u""_s, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // A rejected text must give a default, invalid QDate.
        EXPECT_EQ(DateEdit::readDate(c.text), c.date);
    }
}

// A window with a button before the field, so that the field can be come into by Tab.
class DateEditWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&m_window);
        m_before = new QLineEdit(&m_window);
        m_field = new DateEdit(QDate(2026, 12, 14), &m_window);
        layout->addWidget(m_before);
        layout->addWidget(m_field);
        m_window.show();
        // Key and mouse events need an active window, so the test stops here if it never becomes
        // active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    }

    // Comes into the field the way named, waits for the selection, then types `text`.
    void typeInto(const char *how, const QString &text)
    {
        // Resets the date on each call, so every case starts from the same shown text.
        m_field->setDate(QDate(2026, 12, 14));
        m_before->setFocus();
        // Compared as string_view so the characters are compared, not the pointers.
        if (how == std::string_view("tab"))
            QTest::keyClick(m_before, Qt::Key_Tab);
        else
            QTest::mouseClick(m_field, Qt::LeftButton, {}, QPoint(6, m_field->height() / 2));
        ASSERT_TRUE(m_field->hasFocus());
        // Lets queued events run once focus has arrived, before any key is typed.
        QTest::qWait(1);
        QTest::keyClicks(m_field, text);
    }

    QWidget m_window;
    QLineEdit *m_before = nullptr;
    DateEdit *m_field = nullptr;
};

// Whether the field was come into by Tab or by a click, a date typed in full replaces the one
// shown; leaving the field writes it in the display form.
TEST_F(DateEditWindow, ADateTypedReplacesTheOneShown)
{
    const struct
    {
        QString typed;
        QDate date;
        QString shown;
    } cases[] = {
        { u"01.11.2025"_s, QDate(2025, 11, 1), u"01.11.2025"_s },
        { u"15.3.2025"_s, QDate(2025, 3, 15), u"15.03.2025"_s },
        { u"29.02.2024"_s, QDate(2024, 2, 29), u"29.02.2024"_s },
        { u"01112025"_s, QDate(2025, 11, 1), u"01.11.2025"_s },
    };
    for (const char *how : { "tab", "click" }) {
        for (const auto &c : cases) {
            SCOPED_TRACE(how);
            SCOPED_TRACE(c.typed.toStdString());
            typeInto(how, c.typed);
            EXPECT_EQ(m_field->date(), c.date);
            // Tab leaves the field, which rewrites the text in the display form, e.g. "15.3.2025"
            // becomes "15.03.2025".
            QTest::keyClick(m_field, Qt::Key_Tab);
            EXPECT_EQ(m_field->text(), c.shown);
        }
    }
}

TEST_F(DateEditWindow, AnUnreadableTextStaysAsTypedInRedAndReadsAsNoDate)
{
    typeInto("tab", u"31.02.2025"_s);
    EXPECT_FALSE(m_field->date().isValid());
    QTest::keyClick(m_field, Qt::Key_Tab);
    EXPECT_EQ(m_field->text(), u"31.02.2025"_s);
    // A different text colour from the neighbouring field marks the unreadable date.
    EXPECT_NE(m_field->palette().color(QPalette::Text), m_before->palette().color(QPalette::Text));

    // Letters are dropped as typed, so "x1.a1" leaves "1.1".
    typeInto("tab", u"x1.a1"_s); // letters are not taken
    EXPECT_EQ(m_field->text(), u"1.1"_s);
    // Setting a valid date brings back the normal colour.
    m_field->setDate(QDate(2025, 2, 28));
    EXPECT_EQ(m_field->palette().color(QPalette::Text), m_before->palette().color(QPalette::Text));
}

TEST_F(DateEditWindow, ArrowsMoveADayAndTheCalendarPicksOne)
{
    m_field->setFocus();
    m_field->setDate(QDate(2025, 2, 28));
    // 2025 is not a leap year, so Up from 28 Feb gives 1 Mar, and Down twice from there gives 27
    // Feb.
    QTest::keyClick(m_field, Qt::Key_Up);
    EXPECT_EQ(m_field->date(), QDate(2025, 3, 1));
    QTest::keyClick(m_field, Qt::Key_Down);
    QTest::keyClick(m_field, Qt::Key_Down);
    EXPECT_EQ(m_field->date(), QDate(2025, 2, 27));

    QTest::keyClick(m_field, Qt::Key_F4);
    QCalendarWidget *calendar = m_field->calendar();
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->selectedDate(), QDate(2025, 2, 27));
    // The calendar is a popup under the field.
    EXPECT_GE(calendar->geometry().top(), m_field->mapToGlobal(QPoint(0, m_field->height())).y());
    calendar->setSelectedDate(QDate(2025, 2, 10));
    // Return goes to the calendar's inner focus widget when there is one, so the key reaches the
    // part that handles it.
    QTest::keyClick(calendar->focusWidget() ? calendar->focusWidget() : calendar, Qt::Key_Return);
    EXPECT_EQ(m_field->date(), QDate(2025, 2, 10));
    // Polled until calendar() gives null, that is, until the popup is gone.
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_field->calendar() == nullptr; }));
    EXPECT_EQ(m_window.focusWidget(), m_field);
}

} // namespace
