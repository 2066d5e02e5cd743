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
// The loaders run one after the other, each a call of the main window's caller whose answer
// changes its part on the UI thread before the next one starts. A loader that cannot connect
// shows the connection message; a failed call, an incomplete stream or a picture that cannot be
// read leaves its part as it was, silently.
class TanitimBantlari
{
public:
    // Makes the parts as children of `pencere`, which places them.
    explicit TanitimBantlari(QWidget *pencere);

    GifAnimator *baslikBanneri() const { return m_baslik; }
    GifAnimator *seritBanner() const { return m_serit; }
    QFrame *altPanel() const { return m_panel; }

    // The scrolling text, then the three banners; then `sonra`.
    void yukle(ServerCaller &cagiran, std::function<void()> sonra);

private:
    void KayanYaziYukle(ServerCaller &cagiran, std::function<void()> sonra);
    void BannerREsimAl(ServerCaller &cagiran, std::function<void()> sonra);
    void BannerREsimAlUst(ServerCaller &cagiran, std::function<void()> sonra);
    void BannerREsimAlAlt(ServerCaller &cagiran, std::function<void()> sonra);

    QPointer<GifAnimator> m_baslik;
    QPointer<GifAnimator> m_serit;
    QPointer<QFrame> m_panel;
    QPointer<Marquee> m_resimBandi;
    QPointer<Marquee> m_kayanyazi;
    QPointer<QLabel> m_image3;
};
