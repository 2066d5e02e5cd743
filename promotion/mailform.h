#pragma once

#include "common/servercall.h"

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class ServerAccess;

// "Mail Gönder": a subject and a text the server delivers to the distributor with the account's
// details. The mail goes in the background; the window stays open with its texts, so the same
// mail can be sent again, and does not close while a mail is on its way. When the answer to a
// mail is lost the user is told that its delivery could not be checked, and sending the same
// text again needs a yes.
class Tmailform : public QDialog
{
    Q_OBJECT

public:
    // `bilgisayarId` names this computer to the server, which finds the account by it.
    Tmailform(const ServerAccess &sunucu, const QString &bilgisayarId, QWidget *parent = nullptr);

    // "Gönder": checks the two texts, then sends.
    void Button2Click();
    bool gonderiliyor() const;

    // The lines as one comma-separated text: a line holding a blank, a control character, a
    // comma or a double quote is quoted, its double quotes doubled; an empty line is an empty
    // field.
    static QString satirlariBirlestir(const QStringList &satirlar);

    QLineEdit *baslik() const { return m_baslik; }
    QPlainTextEdit *konu() const { return m_konu; }
    QPushButton *gonder() const { return m_gonder; }

public Q_SLOTS:
    void reject() override;

private:
    ServerCaller m_cagiran;
    const QString m_bilgisayarId;
    QLineEdit *m_baslik = nullptr;
    QPlainTextEdit *m_konu = nullptr;
    QPushButton *m_gonder = nullptr;
    QPushButton *m_kapat = nullptr;
    // The subject and text of the last mail whose answer was lost; empty when none.
    QStringList m_belirsiz;
};
