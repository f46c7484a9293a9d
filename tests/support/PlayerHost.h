#pragma once
// A bare form holding one hidden media player, for tests of the player and
// the tune on their own.

#include "Form.h"
#include "MediaPlayer.h"

#include <memory>

struct PlayerHost
{
    std::unique_ptr<TForm> form;
    TMediaPlayer* player = nullptr;

    PlayerHost()
    {
        TFormDesc formDesc;
        formDesc.name = "fplayer";
        formDesc.clientWidth = 100;
        formDesc.clientHeight = 100;
        form = std::make_unique<TForm>(formDesc);
        TControlDesc desc;
        desc.name = "mm0";
        desc.kind = TControlKind::MediaPlayer;
        desc.visible = false;
        player = dynamic_cast<TMediaPlayer*>(&form->CreateComponent(desc));
    }
};
