/*
 * Fills the announcements tab and acts on its rows. The TabLoader's work function reads the list
 * on a worker and decodes each hexadecimal picture into bytes. A picture that fails to decode is
 * logged and the announcement is kept. The completion rebuilds every grid row inside a single
 * update. Each row holds its title and search key in hidden columns. DuyuruyuIzle reads the
 * focused row's key and passes it to hedefi, which either activates a stock tab or starts a search
 * in the search bar.
 */
#include "app/duyurularsekmesi.h"

#include "app/aramacubugu.h"
#include "app/tabcontext.h"
#include "app/tabloader.h"
#include "common/metinkodlama.h"
#include "common/servercall.h"
#include "platform/core/error.h"
#include "platform/core/errorlog.h"
#include "platform/widgets/gifanimator.h"
#include "platform/widgets/gridview.h"
#include "server/mobilstokunit.h"
#include "server/proxim.h"

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const GridColumn duyuruKolonlari[] = {
    { .field = u"duyuru"_s, .kind = ColumnKind::Picture },
    { .field = u"baslik"_s, .shown = false, .customizable = false },
    { .field = u"arama"_s, .shown = false, .customizable = false },
};

// Picture size in pixels: the only visible column is this wide, and each row is this high.
constexpr int resimGenisligi = 605;
constexpr int satirYuksekligi = 405;

struct Duyuru
{
    QByteArray resim; // the picture file's bytes; empty: no picture
    QString baslik;
    QString arama;
};

} // namespace

Duyurular::Hedef Duyurular::hedefi(const QString &anahtar)
{
    if (anahtar.trimmed().isEmpty())
        return Hedef::Hicbiri;
    if (anahtar == u"#KAMPANYA#")
        return Hedef::Kampanya;
    if (anahtar == u"#YENİ#")
        return Hedef::Yeni;
    return Hedef::Arama;
}

Duyurular::Duyurular(TabContext &sekme)
    : QWidget(sekme.sayfa())
    , m_sekme(sekme)
{
    m_grid = sekmeGridiKur(sekme, this, u"cxGridduyuruBandedDuyuru"_s, duyuruKolonlari);
    m_grid->setHeaderVisible(false);
    m_grid->setIndicatorVisible(false);
    m_grid->setFooterVisible(false);
    m_grid->setRowHeight(satirYuksekligi);
    m_grid->setColumnWidth(u"duyuru"_s, resimGenisligi);
    m_grid->setColumnsMovable(false);
    m_grid->setColumnsSizable(false);
    m_grid->setSortingEnabled(false);
    m_grid->setFilterButtonsEnabled(false);
    m_grid->setPixelScrolling(true);
    m_yukleyici = std::make_unique<TabLoader>(
        sekme.sunucu(), this, TabLoader::Parts { sekme.animasyon(), m_grid, nullptr, nullptr });
    connect(m_grid, &GridView::rowDoubleClicked, this, &Duyurular::DuyuruyuIzle);
    connect(m_grid, &GridView::enterPressed, this, &Duyurular::DuyuruyuIzle);
    connect(&sekme, &TabContext::gosterildi, this, &Duyurular::DuyurulariGetir);
}

Duyurular::~Duyurular() = default;

void Duyurular::DuyurulariGetir()
{
    m_yukleyici->start(
        [](CallScope &c) {
            std::vector<Duyuru> duyurular;
            const TAcilisEkranlariki *liste = c.proxy.AcilisEkranlarVer2();
            // A null list fails the call, so the rows already shown stay.
            if (!liste)
                throw Error(u"AcilisEkranlarVer2 duyuruları döndürmedi."_s, Error::Kind::BadAnswer);
            for (const auto &ekran : liste->Ekranlar()) {
                // The picture starts empty and is filled only when its text decodes.
                Duyuru d { {}, ekran->Baslik(), ekran->Arama() };
                // A picture that is not hexadecimal text is left out; the announcement still
                // shows and leads where its key says.
                try {
                    // An empty picture text is not decoded at all, so it is neither logged nor
                    // treated as an error.
                    if (!ekran->Resim().isEmpty())
                        d.resim = HexCoz(ekran->Resim());
                } catch (const Error &e) {
                    ErrorLog::record(e, u"Duyuru resmi: "_s + d.baslik);
                }
                duyurular.push_back(std::move(d));
            }
            return duyurular;
        },
        [this](const CallOutcome &sonuc, std::vector<Duyuru> duyurular) {
            if (!sonuc.ok())
                return;
            // The rows are cleared and rebuilt inside one update, so the view repaints once rather
            // than once per row.
            m_grid->beginUpdate();
            m_grid->clearRows();
            for (const Duyuru &d : duyurular) {
                const int satir = m_grid->appendRow();
                // A row without picture bytes leaves its picture cell unset.
                if (!d.resim.isEmpty())
                    m_grid->setCellValue(satir, u"duyuru"_s, d.resim);
                m_grid->setCellValue(satir, u"arama"_s, d.arama);
                m_grid->setCellValue(satir, u"baslik"_s, d.baslik);
            }
            m_grid->endUpdate();
        });
}

void Duyurular::DuyuruyuIzle()
{
    const int satir = m_grid->currentRow();
    // Without a focused row there is no key to follow.
    if (satir < 0)
        return;
    const QString anahtar = m_grid->cellValue(satir, u"arama"_s).toString();
    switch (hedefi(anahtar)) {
    case Hedef::Hicbiri:
        break;
    case Hedef::Kampanya:
        m_sekme.sekmeyiEtkinlestir(SekmeKimligi::KampanyaliStoklar);
        break;
    case Hedef::Yeni:
        m_sekme.sekmeyiEtkinlestir(SekmeKimligi::YeniStoklar);
        break;
    case Hedef::Arama:
        // The search bar turns the key into search letters and ignores it while a search runs.
        m_sekme.aramaCubugu().ara(anahtar);
        break;
    }
}
