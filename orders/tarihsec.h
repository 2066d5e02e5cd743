#pragma once

#include <QDate>
#include <QDialog>

class DateEdit;
class QLabel;

// "Tarih Seç": asks for one date or for two (a period). Both start at today; "Seç" accepts when
// every date shown reads as one (else it says so and goes back to that field), closing the window
// otherwise cancels. Only the day is read back. A dialog with an owner opens centred on it.
class Ttarihsec : public QDialog
{
    Q_OBJECT

public:
    explicit Ttarihsec(QWidget *parent = nullptr);

    // Asks for the first date only: the second label and picker are hidden.
    void tekTarih();

    QDate tarih1() const;
    QDate tarih2() const;

    // "Seç".
    void Button1Click();

    DateEdit *DateTimePicker1() const { return m_DateTimePicker1; }
    DateEdit *DateTimePicker2() const { return m_DateTimePicker2; }
    QLabel *Label2() const { return m_Label2; }

private:
    DateEdit *m_DateTimePicker1 = nullptr;
    DateEdit *m_DateTimePicker2 = nullptr;
    QLabel *m_Label2 = nullptr;
};

// True when the text of `alan` reads as a date; otherwise the user is told, and the field gets
// the focus with its text selected.
bool TarihOkunuyor(DateEdit &alan);
