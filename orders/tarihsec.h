#pragma once

#include <QDate>
#include <QDialog>

class QDateEdit;
class QLabel;

// "Tarih Seç": asks for one date or for two (a period). Both start at today; "Seç" accepts,
// closing the window otherwise cancels. Only the day is read back. A dialog with an owner opens
// centred on it.
class Ttarihsec : public QDialog
{
    Q_OBJECT

public:
    explicit Ttarihsec(QWidget *parent = nullptr);

    // Asks for the first date only: the second label and picker are hidden.
    void tekTarih();

    QDate tarih1() const;
    QDate tarih2() const;

    QDateEdit *DateTimePicker1() const { return m_DateTimePicker1; }
    QDateEdit *DateTimePicker2() const { return m_DateTimePicker2; }
    QLabel *Label2() const { return m_Label2; }

private:
    QDateEdit *m_DateTimePicker1 = nullptr;
    QDateEdit *m_DateTimePicker2 = nullptr;
    QLabel *m_Label2 = nullptr;
};
