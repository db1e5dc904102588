#pragma once
// The loading page shown by the resource check while the catalogue arrives. Its look and
// its moving indicator are all in its template; the page itself adds nothing to a dialog.

#include "UI/UIBase.h"

class UILoadingPage : public UIBase {};
