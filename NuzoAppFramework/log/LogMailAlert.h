#pragma once
// Where a mail composer's alerts ("Logs Saved", "Message Failed!") are shown.
// The game sets the presenter, which shows them as its own alerts, drawn in
// its window, while its loop goes on; without one they go to standard
// output only.

#include <functional>
#include <string>

namespace Nuzo {

using LogMailAlertPresenter =
    std::function<void(const std::string& title, const std::string& message, const std::string& button)>;

// Main thread only. An empty presenter removes it.
void SetLogMailAlertPresenter(LogMailAlertPresenter presenter);

// Shows the alert through the presenter, or prints it when there is none.
void PresentLogMailAlert(const std::string& title, const std::string& message, const std::string& button);

} // namespace Nuzo
