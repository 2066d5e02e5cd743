/*
 * Builds the search bar and turns whatever is typed or pasted into a search key. Every user edit
 * passes through aramaMetni, and the box is rewritten only when the key differs from the text. The
 * cursor then moves back by the number of characters removed. Enter, "Ara", "Temizle", the down
 * arrow and "Başka Cari Seç" each become a signal. The two buttons emit only while the box is
 * enabled. Loading animations are inserted between the last button and the closing stretch, each
 * one after the one before.
 */
#include "app/aramacubugu.h"

#include "platform/widgets/gifanimator.h"
#include "ui/artwork.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Longer than any part number, name or OEM number the catalogue holds; a pasted page is cut here
// rather than sent to the server.
constexpr int aramaEnUzun = 100;

// The letters a search key cannot hold, and what they become.
QChar aramaHarfi(QChar c)
{
    switch (c.unicode()) {
    case u'ğ':
    case u'Ğ':
        return u'G';
    case u'ü':
    case u'Ü':
        return u'U';
    case u'ş':
    case u'Ş':
        return u'S';
    case u'ö':
    case u'Ö':
        return u'O';
    case u'ç':
    case u'Ç':
        return u'C';
    case u'ı':
    case u'İ':
    case u'i':
        return u'I';
    default:
        break;
    }
    // Upper case without the Turkish rule, so "i" is "I", not "İ".
    if (c.unicode() >= u'a' && c.unicode() <= u'z')
        return QChar(char16_t(c.unicode() - u'a' + u'A'));
    // Any other ASCII character (digits, punctuation, blanks, capitals) is kept as it is.
    if (c.unicode() < 0x80)
        return c;
    // Any other character takes its upper case only when that is a single character; otherwise it
    // is kept. Each input character therefore yields exactly one key character.
    const QString buyuk = QString(c).toUpper();
    return buyuk.size() == 1 ? buyuk.front() : c;
}

} // namespace

// Characters are only dropped, never added, so the key is never longer than its input. The cursor
// arithmetic in the textEdited handler relies on this.
QString AramaCubugu::aramaMetni(const QString &yazilan)
{
    QString sonuc;
    sonuc.reserve(yazilan.size());
    for (const QChar c : yazilan) {
        // Control and format characters (line breaks, direction overrides, zero-width joiners)
        // come only with pasted text and have no place in a search key.
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            continue;
        sonuc += aramaHarfi(c);
    }
    return sonuc;
}

AramaCubugu::AramaCubugu(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(u"Panel2"_s);
    setFixedHeight(35);
    m_yatay = new QHBoxLayout(this);
    m_yatay->setContentsMargins(8, 2, 8, 2);

    auto *ikon = new QLabel(this);
    ikon->setPixmap(Artwork::searchIcon(QSize(24, 24)));
    m_yatay->addWidget(ikon);

    m_araedit = new QLineEdit(this);
    m_araedit->setObjectName(u"araedit"_s);
    m_araedit->setFixedWidth(340);
    // ara() cuts its own text to the same length.
    m_araedit->setMaxLength(aramaEnUzun);
    QFont buyuk = m_araedit->font();
    buyuk.setPixelSize(20);
    m_araedit->setFont(buyuk);
    m_araedit->installEventFilter(this);
    // textEdited fires only on user edits, not on setText, so rewriting the box here does not call
    // this handler again.
    connect(m_araedit, &QLineEdit::textEdited, this, [this](const QString &yazilan) {
        const QString anahtar = aramaMetni(yazilan);
        if (anahtar != yazilan) {
            // The cursor moves back by the count of dropped characters. For example, pasting "ab"
            // and a line break into an empty box leaves the cursor at 3; the key "AB" has 2
            // characters, so the cursor goes to 2. std::max keeps the position at 0 or above.
            const int imlec = m_araedit->cursorPosition() - int(yazilan.size() - anahtar.size());
            m_araedit->setText(anahtar);
            m_araedit->setCursorPosition(std::max(0, imlec));
        }
    });
    // Enter is not checked against aramaEtkin, because a disabled line edit gets no key presses.
    connect(m_araedit, &QLineEdit::returnPressed, this, &AramaCubugu::araIstendi);
    m_yatay->addWidget(m_araedit);

    m_ara = new QPushButton(u"Ara"_s, this);
    m_ara->setObjectName(u"SpeedButton2"_s);
    m_ara->setToolTip(u"Ara"_s);
    connect(m_ara, &QPushButton::clicked, this, [this] {
        if (aramaEtkin())
            Q_EMIT araIstendi();
    });
    m_yatay->addWidget(m_ara);
    m_temizle = new QPushButton(u"Temizle"_s, this);
    m_temizle->setObjectName(u"SpeedButton1"_s);
    m_temizle->setToolTip(u"Temizle"_s);
    connect(m_temizle, &QPushButton::clicked, this, [this] {
        if (aramaEtkin())
            Q_EMIT temizleIstendi();
    });
    m_yatay->addWidget(m_temizle);

    // Created hidden, and no member keeps a pointer to it.
    auto *musteritus = new QPushButton(u"Başka Cari Seç"_s, this);
    musteritus->setObjectName(u"musteritus"_s);
    musteritus->setVisible(false);
    connect(musteritus, &QPushButton::clicked, this, &AramaCubugu::musteriSecimiIstendi);
    m_yatay->addWidget(musteritus);
    // The animations go at this index, after the buttons and before the stretch.
    m_animasyonYeri = m_yatay->count();
    m_yatay->addStretch(1);
}

QString AramaCubugu::metin() const
{
    return m_araedit->text();
}

bool AramaCubugu::aramaEtkin() const
{
    return m_araedit->isEnabled();
}

void AramaCubugu::setAramaEtkin(bool etkin)
{
    m_araedit->setEnabled(etkin);
}

void AramaCubugu::odakla()
{
    // Selecting first means the next keystroke replaces the previous search.
    m_araedit->selectAll();
    m_araedit->setFocus();
}

void AramaCubugu::temizle()
{
    m_araedit->clear();
}

void AramaCubugu::ara(const QString &metin)
{
    if (!aramaEtkin())
        return;
    // The key is built before it is cut, so characters that were dropped do not count against the
    // limit.
    m_araedit->setText(aramaMetni(metin).left(aramaEnUzun));
    Q_EMIT araIstendi();
}

GifAnimator *AramaCubugu::animasyonEkle(const QString &ad)
{
    GifAnimator *gif = loadingAnimation(this, ad);
    // Post-increment: the next animation lands after this one, still before the stretch.
    m_yatay->insertWidget(m_animasyonYeri++, gif);
    return gif;
}

bool AramaCubugu::eventFilter(QObject *watched, QEvent *event)
{
    // Only the down arrow in the search box is taken. Returning true keeps the line edit from
    // handling it; every other event goes on as usual.
    if (watched == m_araedit && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down) {
        Q_EMIT listeyeGecIstendi();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}
