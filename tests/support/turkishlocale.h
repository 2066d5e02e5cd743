#pragma once

#include <QLocale>

#include <gtest/gtest.h>

// Number texts depend on the locale; tests that check them run under Turkish (point for
// thousands, comma for decimals) whatever the machine is set to, and restore the default after.
class TurkishLocaleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = QLocale();
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    }
    void TearDown() override { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};
