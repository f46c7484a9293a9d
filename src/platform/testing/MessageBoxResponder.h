#pragma once
// Tests answer message boxes without a dialog: while a responder is set,
// every box, the error box included, goes to it instead of the screen, and
// its result is the answer. An empty function restores the real dialog.

#include "MessageBox.h"

#include <functional>

void SetMessageBoxResponder(std::function<int(const TMessageBoxCall& call)> responder);
