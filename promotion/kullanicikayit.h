#pragma once

#include "common/servercall.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class ServerAccess;

// "Şifre Değiştirme İsteği": a request for a new password with the company's and the user's
// details, which the server passes on. The company name and the user name come from the session,
// the address and tax details are read from the server in the background; every field can be
// changed before sending. The window stays open after a request.
class Tkullanicikayit : public QDialog
{
    Q_OBJECT

public:
    Tkullanicikayit(const ServerAccess &sunucu, const QString &bilgisayarId,
                    QWidget *parent = nullptr);

    // Reads the account's address and tax details into their fields.
    void Doldur();
    // "Gönder": checks the required fields in order, then sends.
    void Button2Click();
    bool calisiyor() const { return m_cagiran.busy(); }

    QLineEdit *alan(const QString &ad) const;
    QLabel *lblid() const { return m_lblid; }
    QPushButton *gonder() const { return m_gonder; }

private:
    ServerCaller m_cagiran;
    const QString m_idsi;
    QLabel *m_lblid = nullptr;
    QPushButton *m_gonder = nullptr;
};
