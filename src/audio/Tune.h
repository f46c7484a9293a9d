#pragma once
// Starting and stopping the looping tune on the window's media player.

class TMediaPlayer;

// Close, Open, AutoRewind on, Play, Notify on: the tune plays from its start
// and both this play and the next command ask for a notice, which is what
// keeps the loop going.
void StartTune(TMediaPlayer& player);

// Stop, then Close so that the file can be deleted. With no device open (the
// preparation could not open one) it does nothing, so the end of a game still
// runs its other steps.
void StopTune(TMediaPlayer& player);
