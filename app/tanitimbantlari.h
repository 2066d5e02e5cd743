#pragma once

#include "common/servercall.h"

#include <QPointer>

class GifAnimator;
class Marquee;
class QFrame;
class QLabel;
class QWidget;

// The distributor's promotion around the main window's tabs, as the server gives it once after
// login: the animated banner at the right of the header (`RxGIFAnimator1`), the animated strip
// under the header (`RxGIFAnimator2`), and the bottom panel (`Panel5`) with a scrolling picture
// (`RealTimeMarquee1`) above the scrolling line of text (`kayanyazi`). Until they are loaded the
// header banner is empty, the strip and the picture line take no room and the bottom panel is the
// 40-pixel text line.
//
// The loaders run one after the other on the start-up task's worker, each on its own prepared
// call, and hand every change to the UI thread, waiting for it. A loader that cannot connect shows
// the connection message; a failed call, an incomplete stream or a picture that cannot be read
// leaves its part as it was, silently.
class TanitimBantlari
{
public:
    // Makes the parts as children of `pencere`, which places them.
    explicit TanitimBantlari(QWidget *pencere);

    GifAnimator *baslikBanneri() const { return m_baslik; }
    GifAnimator *seritBanner() const { return m_serit; }
    QFrame *altPanel() const { return m_panel; }

    void KayanYaziYukle(ServerCall::Prepared &cagri);
    void BannerREsimAl(ServerCall::Prepared &cagri);
    void BannerREsimAlUst(ServerCall::Prepared &cagri);
    void BannerREsimAlAlt(ServerCall::Prepared &cagri);

private:
    QPointer<GifAnimator> m_baslik;
    QPointer<GifAnimator> m_serit;
    QPointer<QFrame> m_panel;
    QPointer<Marquee> m_resimBandi;
    QPointer<Marquee> m_kayanyazi;
    QPointer<QLabel> m_image3;
};
