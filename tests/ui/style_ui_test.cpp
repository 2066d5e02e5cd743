/*
 * Checks applyStyle on the running application. The default style must install a style sheet and a
 * bold 13-pixel Tahoma-first font without any message, and it must paint a table header in a set
 * blue. A style name that cannot be loaded must show exactly one error box with an OK button
 * naming the style, and leave the sheet, font and style unchanged. The StyleTest fixture captures
 * sheet, font and style name on construction and puts them back in its destructor, so one test's
 * changes never reach the next.
 */
#include "tests/support/messagerecorder.h"
#include "ui/style.h"

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleFactory>
#include <QTableView>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Puts the application's look back as it was before the test.
class StyleTest : public ::testing::Test
{
protected:
    StyleTest()
        : m_sheet(qApp->styleSheet())
        , m_font(QApplication::font())
        , m_styleName(QApplication::style()->name())
    {
    }

    ~StyleTest() override
    {
        qApp->setStyleSheet(m_sheet);
        QApplication::setFont(m_font);
        // The style is restored by name through QStyleFactory, because only its name was kept.
        QApplication::setStyle(QStyleFactory::create(m_styleName));
    }

    const QString m_sheet;
    const QFont m_font;
    const QString m_styleName;
};

TEST_F(StyleTest, OstrelDrawsTheGridHeaderInBlueWithTheProgramFont)
{
    // The recorder collects every message shown while it is alive, so a count of zero means
    // applying the style raised no dialog.
    MessageRecorder messages;
    ASSERT_TRUE(applyStyle(*qApp));
    EXPECT_EQ(messages.count(), 0);
    EXPECT_FALSE(qApp->styleSheet().isEmpty());

    const QFont font = QApplication::font();
    EXPECT_EQ(font.families().value(0), u"Tahoma"_s);
    EXPECT_TRUE(font.families().contains(u"DejaVu Sans"_s));
    EXPECT_EQ(font.pixelSize(), 13);
    EXPECT_TRUE(font.bold());

    QStandardItemModel model(3, 2);
    model.setHorizontalHeaderLabels({ u"Barkod"_s, u"Açıklama"_s });
    QTableView view;
    view.setModel(&model);
    view.setAlternatingRowColors(true);
    view.resize(300, 160);
    view.show();
    const QImage image = view.grab().toImage();
    // The colour is sampled at the header's vertical centre, 3 pixels right of its left edge, so
    // the point falls inside the first section.
    const int headerY = view.horizontalHeader()->geometry().center().y();
    const int x = view.horizontalHeader()->geometry().left() + 3;
    EXPECT_EQ(image.pixelColor(x, headerY), QColor(0, 160, 210));
}

TEST_F(StyleTest, StyleThatCannotBeLoadedShowsTheErrorAndKeepsTheDefaultLook)
{
    // An unknown name, a relative path and an empty name must each fail in the same way.
    for (const QString &name : { u"Yok"_s, u"../style/ostrel"_s, QString() }) {
        SCOPED_TRACE(name.toStdString());
        MessageRecorder messages;
        EXPECT_FALSE(applyStyle(*qApp, name));
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.shown().front().type, mtError);
        EXPECT_EQ(messages.shown().front().buttons, buttonSet({ mbOK }));
        EXPECT_TRUE(messages.shown().front().text.contains(name));
        // After a failure, each of these three must still equal what the fixture captured before
        // the test.
        EXPECT_EQ(qApp->styleSheet(), m_sheet);
        EXPECT_EQ(QApplication::font(), m_font);
        EXPECT_EQ(QApplication::style()->name(), m_styleName);
    }
}

} // namespace
