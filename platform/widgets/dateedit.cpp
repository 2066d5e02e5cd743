/*
 * A line edit for dates, written as dd.MM.yyyy. A validator limits typing to digits and
 * separators, and readDate turns the text into a date. When editing finishes, readable text is
 * rewritten in the display format, and unreadable text is shown in red. The trailing button, F4 or
 * Alt+Down opens a calendar popup that writes the chosen date back. Up and Down step the date by
 * one day.
 */
#include "platform/widgets/dateedit.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// setDate always writes this format, while readDate also accepts other separators and two-digit
// years.
const QString displayFormat = u"dd.MM.yyyy"_s;

// Day numbers start in 1899; nothing this program asks for lies before 1900.
constexpr int firstYear = 1900;

// A small calendar sheet in the grid header's blue, for the button that opens the calendar.
QIcon calendarIcon()
{
    QPixmap pixmap(QSize(32, 32));
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor blue(0x00, 0xA0, 0xD2);
    const QColor grey(0x5A, 0x5A, 0x5A);
    p.setPen(QPen(grey, 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(4, 6, 24, 22), 3, 3);
    p.fillRect(QRectF(5, 7, 22, 6), blue);
    p.setPen(Qt::NoPen);
    p.setBrush(grey);
    // A grid of four by three day cells under the blue band.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            p.drawRect(QRectF(8 + column * 5, 15.5 + row * 4, 3, 2.5));
    p.setPen(QPen(grey, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11, 3.5), QPointF(11, 8.5));
    p.drawLine(QPointF(21, 3.5), QPointF(21, 8.5));
    return QIcon(pixmap);
}

} // namespace

DateEdit::DateEdit(QDate date, QWidget *parent)
    : QLineEdit(parent)
{
    // The validator only limits the characters and the length; whether the text is a real date is
    // left to readDate and markUnreadable.
    static const QRegularExpression typeable(u"[0-9./-]{0,10}"_s);
    setValidator(new QRegularExpressionValidator(typeable, this));
    QAction *open = addAction(calendarIcon(), QLineEdit::TrailingPosition);
    open->setObjectName(u"takvimAc"_s);
    open->setToolTip(u"Takvim (F4)"_s);
    connect(open, &QAction::triggered, this, &DateEdit::showCalendar);
    connect(this, &QLineEdit::textChanged, this, &DateEdit::markUnreadable);
    // Readable text is written out in full, so "5/3/24" becomes "05.03.2024"; unreadable text is
    // kept as typed.
    connect(this, &QLineEdit::editingFinished, this, [this] {
        const QDate d = this->date();
        if (d.isValid())
            setDate(d);
    });
    setDate(date);
}

QDate DateEdit::date() const
{
    return readDate(text());
}

void DateEdit::setDate(QDate date)
{
    const QString written = date.isValid() ? date.toString(displayFormat) : QString();
    // Text that already reads this way is left as it is.
    if (written != text())
        setText(written);
}

QDate DateEdit::readDate(const QString &text)
{
    // Day and month may take one or two digits, and the separators may be mixed, as in "5-3.2024".
    static const QRegularExpression separated(
        u"^\\s*(\\d{1,2})[./-](\\d{1,2})[./-](\\d{2}|\\d{4})\\s*$"_s);
    // Digits without separators must give two-digit day and month fields, so "050324" and
    // "05032024" both read as 5 March 2024.
    static const QRegularExpression digitsOnly(u"^\\s*(\\d{2})(\\d{2})(\\d{2}|\\d{4})\\s*$"_s);
    QRegularExpressionMatch match = separated.match(text);
    if (!match.hasMatch())
        match = digitsOnly.match(text);
    if (!match.hasMatch())
        return {};
    int year = match.captured(3).toInt();
    // Two-digit years count from 2000: "24" gives 2024 and "99" gives 2099.
    if (match.capturedLength(3) == 2)
        year += 2000;
    if (year < firstYear)
        return {};
    // An impossible day or month, such as "31.02.2024", gives an invalid QDate.
    return QDate(year, match.captured(2).toInt(), match.captured(1).toInt());
}

void DateEdit::keyPressEvent(QKeyEvent *event)
{
    const bool altDown = event->key() == Qt::Key_Down && event->modifiers() & Qt::AltModifier;
    if (event->key() == Qt::Key_F4 || altDown) {
        showCalendar();
        return;
    }
    // Up adds a day and Down takes one away; keys with Ctrl go to QLineEdit instead.
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const QDate d = date();
        if (d.isValid()) {
            const QDate next = d.addDays(event->key() == Qt::Key_Up ? 1 : -1);
            // A step to before 1900 is ignored, so 01.01.1900 stays as it is on Down.
            if (next.year() >= firstYear)
                setDate(next);
        }
        // The key is used up even when the text is unreadable, so the cursor does not move.
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DateEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // After the event: a mouse press that brought the focus places the cursor once it is handled.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            selectAll();
    });
}

void DateEdit::markUnreadable()
{
    // An empty field is not flagged, because it simply holds no date.
    const bool unreadable = !text().trimmed().isEmpty() && !date().isValid();
    QPalette p = palette();
    p.setColor(QPalette::Text,
               unreadable ? QColor(0xC6, 0x28, 0x28)
                          : QApplication::palette(this).color(QPalette::Text));
    setPalette(p);
}

QCalendarWidget *DateEdit::calendar() const
{
    return m_calendar;
}

void DateEdit::showCalendar()
{
    // While a popup is open, a second request does nothing.
    if (m_calendar)
        return;
    auto *calendar = new QCalendarWidget(this);
    calendar->setObjectName(u"takvim"_s);
    // As a popup, the calendar closes on a click outside it, and WA_DeleteOnClose then destroys
    // it.
    calendar->setWindowFlags(Qt::Popup);
    calendar->setAttribute(Qt::WA_DeleteOnClose);
    calendar->setMinimumDate(QDate(firstYear, 1, 1));
    const QDate d = date();
    calendar->setSelectedDate(d.isValid() ? d : QDate::currentDate());
    // A mouse click and an Enter key activation both pick a date, close the popup and give the
    // focus back with the text selected.
    const auto choose = [this, calendar](QDate chosen) {
        setDate(chosen);
        calendar->close();
        setFocus(Qt::PopupFocusReason);
        selectAll();
    };
    connect(calendar, &QCalendarWidget::clicked, this, choose);
    connect(calendar, &QCalendarWidget::activated, this, choose);
    m_calendar = calendar;

    // Under the field, or above it when the screen ends below.
    calendar->adjustSize();
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen *s = screen()) {
        const QRect area = s->availableGeometry();
        // For example, with the field's bottom at y=700, a 200-pixel calendar and the screen
        // ending at 799, 900 > 799, so the calendar opens above the field.
        if (at.y() + calendar->height() > area.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - calendar->height());
        // The max keeps the bounds in order when the calendar is wider than the screen, pinning it
        // to the left edge.
        at.setX(std::clamp(at.x(), area.left(),
                           std::max(area.left(), area.right() - calendar->width())));
    }
    calendar->move(at);
    calendar->show();
    calendar->setFocus(Qt::PopupFocusReason);
}
