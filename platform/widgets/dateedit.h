#pragma once

#include <QDate>
#include <QLineEdit>
#include <QPointer>

class QCalendarWidget;

// A date typed as one text or picked from a calendar. A spin box's sections take a typed
// separator as a jump to the next section and clamp a day that does not fit the month being
// passed through, so "01.11.2025" typed into one came out as another date; this field reads the
// whole text instead: "01.11.2025", "1.11.2025", "01112025", "1/11/2025", and "1.11.25" for 2025.
// Coming into the field selects its text, so that a date typed replaces it (a second click places
// the cursor). Up and Down move a day; F4, Alt+Down or the calendar button open the calendar.
// Leaving the field or pressing Enter writes a date it reads as "dd.MM.yyyy"; a text it does not
// read as a date stays as typed and is shown in red.
class DateEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit DateEdit(QDate date, QWidget *parent = nullptr);

    // The date the text reads as; invalid while it reads as none.
    QDate date() const;
    void setDate(QDate date);

    // The date `text` reads as, by the rules above; invalid for none.
    static QDate readDate(const QString &text);

    // Opens the calendar under the field; calendar() is the open one, null while it is closed.
    void showCalendar();
    QCalendarWidget *calendar() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void markUnreadable();

    QPointer<QCalendarWidget> m_calendar;
};
