#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// TONAYSIP: "Sipariş Onay", the last question before an order is sent. The opener writes the
// order summary into Label2 and the overdue warning into Label3; "Evet" answers mrOk, "Hayır"
// and closing the window mrCancel (common/mesaj.h).
class TONAYSIP : public QDialog
{
    Q_OBJECT

public:
    explicit TONAYSIP(QWidget *AOwner);
    ~TONAYSIP() override;

    int ShowModal();

    QLabel *Label1() const { return m_label1; }
    QLabel *Label2() const { return m_label2; }
    QLabel *Label3() const { return m_label3; }
    QPushButton *Button1() const { return m_button1; }
    QPushButton *Button2() const { return m_button2; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_label1 = nullptr;
    QLabel *m_label2 = nullptr;
    QLabel *m_label3 = nullptr;
    QPushButton *m_button1 = nullptr;
    QPushButton *m_button2 = nullptr;
};
