// The tune file and the looping player.
