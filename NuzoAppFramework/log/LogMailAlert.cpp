/*
 * Holds the presenter in a function-local static, made on first use. An empty std::function tests
 * false, which is how an unset or removed presenter leads to the printed form.
 */
#include "NuzoAppFramework/log/LogMailAlert.h"

#include "Common/Diagnostics.h"

namespace Nuzo {

namespace {
LogMailAlertPresenter& Presenter() {
    static LogMailAlertPresenter presenter;
    return presenter;
}
} // namespace

void SetLogMailAlertPresenter(LogMailAlertPresenter presenter) { Presenter() = std::move(presenter); }

void PresentLogMailAlert(const std::string& title, const std::string& message, const std::string& button) {
    if (Presenter()) Presenter()(title, message, button);
    else NuzoCommon::PrintDiagnostic("%s: %s\n", title.c_str(), message.c_str());
}

} // namespace Nuzo
