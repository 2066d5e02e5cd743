/*
 * Tests DialogSeam as scripted by DialogAnswers. runModal hands a dialog to answers registered for
 * its type: a next answer is used once and comes before the standing every answer, while
 * whileShown shows the dialog for real and acts on it while it is visible. File name questions,
 * exits and launches are answered or noted by the answerer and not carried out. Answerers nest,
 * and the inner one takes over until it is destroyed.
 */
#include "platform/widgets/dialogseam.h"
#include "tests/support/dialoganswers.h"

#include <QDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class NameDialog : public QDialog
{
public:
    // The line edit is parented to the dialog, which deletes it.
    NameDialog() { m_name = new QLineEdit(this); }
    QLineEdit *m_name;
};

class OtherDialog : public QDialog
{
};

} // namespace

// An answer is taken by the first window of its type only; a window of another type is shown for
// real; next answers come before the standing ones, which stay.
TEST(DialogSeam, AnswersGoToWindowsOfTheirTypeInOrder)
{
    DialogAnswers answers;
    QStringList seen;
    // A standing answer gives the result code itself by returning it.
    answers.every<NameDialog>([&](NameDialog &) {
        seen << u"every"_s;
        return int(QDialog::Rejected);
    });
    // A one-time answer closes the dialog with accept(), which sets the result runModal returns.
    answers.next<NameDialog>([&](NameDialog &d) {
        seen << u"next"_s;
        d.m_name->setText(u"Ali"_s);
        d.accept();
    });
    // The dialog is really shown, and done(7) ends it, so runModal returns 7.
    answers.whileShown<OtherDialog>([&](OtherDialog &d) {
        seen << u"shown:"_s + (d.isVisible() ? u"visible"_s : u"hidden"_s);
        d.done(7);
    });

    OtherDialog other;
    EXPECT_EQ(DialogSeam::runModal(other), 7);
    NameDialog first;
    EXPECT_EQ(DialogSeam::runModal(first), int(QDialog::Accepted));
    EXPECT_EQ(first.m_name->text(), u"Ali"_s);
    EXPECT_FALSE(first.isVisible());
    NameDialog second;
    // With the next answer used up, the second and third dialogs both fall to the every answer.
    EXPECT_EQ(DialogSeam::runModal(second), int(QDialog::Rejected));
    NameDialog third;
    EXPECT_EQ(DialogSeam::runModal(third), int(QDialog::Rejected));
    EXPECT_EQ(seen, QStringList({ u"shown:visible"_s, u"next"_s, u"every"_s, u"every"_s }));
}

TEST(DialogSeam, FileNamesExitsAndLaunchesAreAnsweredAndNoted)
{
    DialogAnswers answers;
    answers.nextFileName(u"/tmp/a.xls"_s);
    EXPECT_EQ(DialogSeam::saveFileName(nullptr, u"Excel Kaydet"_s, u"Excel (*.xls*)"_s),
              u"/tmp/a.xls"_s);
    // Nothing scripted: cancelled, never a dialog nobody answers.
    EXPECT_EQ(DialogSeam::saveFileName(nullptr, u"Excel Kaydet"_s, u"Excel (*.xls*)"_s), QString());
    EXPECT_EQ(answers.fileQuestions(), QStringList({ u"Excel Kaydet"_s, u"Excel Kaydet"_s }));

    // Noted by the answerer; the test process keeps running.
    DialogSeam::exitNow(3);
    int started = 0;
    DialogSeam::launch(u"/tmp/setup.exe"_s, [&](const QString &) { ++started; });
    EXPECT_EQ(answers.exits(), QList<int>({ 3 }));
    EXPECT_EQ(answers.launched(), QStringList({ u"/tmp/setup.exe"_s }));
    // The launcher callback is never called while an answerer is in place, so started stays 0.
    EXPECT_EQ(started, 0);
}

TEST(DialogSeam, TheOuterAnswererIsBackOnceTheInnerIsGone)
{
    DialogAnswers outer;
    {
        DialogAnswers inner;
        // Goes only to the innermost answerer; once that one is destroyed, the next exit goes to
        // the outer one.
        DialogSeam::exitNow(1);
        EXPECT_EQ(inner.exits(), QList<int>({ 1 }));
    }
    DialogSeam::exitNow(2);
    EXPECT_EQ(outer.exits(), QList<int>({ 2 }));
}
