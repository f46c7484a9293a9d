/*
 * Drives the window's media player for the looping tune: a fresh start and a guarded stop.
 */
#include "Tune.h"

#include "MediaPlayer.h"

void StartTune(TMediaPlayer& player)
{
    player.Close();
    player.Open();
    player.SetAutoRewind(true);
    player.Play();
    player.SetNotify(true);
}

void StopTune(TMediaPlayer& player)
{
    if (!player.DeviceOpen()) {
        return;
    }
    player.Stop();
    player.Close();
}
