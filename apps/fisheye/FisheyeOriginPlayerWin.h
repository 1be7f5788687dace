#pragma once
// The "Open Original View" window of the fisheye dewarping window: a fixed-size window with one
// fisheye cell (view type 18) that plays the camera without dewarping; the dewarping window links
// its player to the dewarped preview, so the outline of the sub-views is drawn and dragged on
// the round picture. Its close button emits SigCloseClicked; the window only hides then, the
// dewarping window decides.
//
// Contract: CallOnShowVideo runs its function once, at the first completed play after the call
// (later plays do not run it again). GUI thread only.

#include <functional>

#include "store/sMediaInfo.h"
#include "widget/window/BorvBaseWindow.h"
#include "widget/window/BorvViewContainer.h"

class BorvBaseView;
class BorvPlayer;

class FisheyeOriginPlayerWin : public BorvBaseWindow, public BorvViewContainer
{
    Q_OBJECT
public:
    static constexpr int kWidth = 546;
    static constexpr int kHeight = 422;

    FisheyeOriginPlayerWin();
    ~FisheyeOriginPlayerWin() override;

    void StartPlayer(const sMediaInfo &info);
    BorvBaseView *GetView() const { return m_view; }
    BorvPlayer *GetPlayer() const { return m_player; }
    void CallOnShowVideo(std::function<void()> function);
    void RetranslateUi();

    void UpdateViewZOrder(int zorder) override;
    void UpdateViewFocus(bool focus) override;

private:
    BorvBaseView *m_view = nullptr;
    BorvPlayer *m_player = nullptr;
};
