#pragma once

#include <QWidget>

// "Durum Açıklaması:": the six stock states, each with its picture and caption, in one row. The
// main window shows it above its tabs; the balances window under its list.
class DurumAciklamasi : public QWidget
{
public:
    explicit DurumAciklamasi(QWidget *parent = nullptr);
};
