/*
 * Checks that the toolkit's own on-screen texts read in Turkish once installToolkitTranslation has
 * loaded a translation, and that they stay English, with no failure, when the given folder holds
 * no translation file. toolkitTexts gathers the same texts in a fixed order on each call, so two
 * lists can be compared whole and single entries can be picked by index.
 */
#include "platform/widgets/application.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The texts the toolkit itself puts on screen: standard buttons, the line edit's context menu
// and the labels of its own file dialog.
QStringList toolkitTexts()
{
    QStringList texts;
    // A box built only to read the standard button texts. Save and Cancel come first in the list,
    // so Cancel sits at index 1.
    QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    texts << buttons.button(QDialogButtonBox::Save)->text()
          << buttons.button(QDialogButtonBox::Cancel)->text();

    QLineEdit edit;
    // createStandardContextMenu hands the menu to the caller, and the unique_ptr deletes it when
    // the function returns.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    for (const QAction *action : menu->actions()) {
        // The shortcut after the tab follows the platform's key bindings, not the language.
        if (!action->isSeparator())
            texts << action->text().section(u'\t', 0, 0);
    }

    QFileDialog dialog(nullptr, u"Excel Kaydet"_s);
    // Only the toolkit's own dialog builds the child widgets looked up by object name below.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // In save mode the accept button is Save, whose mnemonic form "&Kaydet" closes the expected
    // Turkish list.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    texts << dialog.findChild<QLabel *>(u"lookInLabel"_s)->text()
          << dialog.findChild<QLabel *>(u"fileNameLabel"_s)->text()
          << dialog.findChild<QDialogButtonBox *>(u"buttonBox"_s)
                 ->button(QDialogButtonBox::Save)
                 ->text();
    return texts;
}

} // namespace

TEST(ToolkitTranslation, StandardButtonsMenusAndFileDialogReadInTurkish)
{
    const std::unique_ptr<QTranslator> translation = installToolkitTranslation();
    ASSERT_TRUE(translation);
    EXPECT_EQ(toolkitTexts(),
              QStringList({ u"Kaydet"_s, u"İptal"_s, u"&Geri al"_s, u"&Yinele"_s, u"Ke&s"_s,
                            u"&Kopyala"_s, u"Ya&pıştır"_s, u"Sil"_s, u"Tümünü Seç"_s,
                            u"Arama konumu:"_s, u"Dosya a&dı:"_s, u"&Kaydet"_s }));
}

TEST(ToolkitTranslation, WithoutTheTranslationFileTheTextsStayEnglishAndNothingStops)
{
    // An empty temporary folder is the place searched, so no translation file can be found there.
    const QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    const QStringList before = toolkitTexts();
    EXPECT_EQ(installToolkitTranslation(empty.path()), nullptr);
    const QStringList after = toolkitTexts();
    EXPECT_EQ(after, before);
    // Index 1 is the Cancel button and index 2 the first context-menu entry, so both sources of
    // text are checked in English.
    EXPECT_EQ(after.at(1), u"Cancel"_s);
    EXPECT_EQ(after.at(2), u"&Undo"_s);
}
