/*
 * Answers the start-up's requests by passing them to the form services and the settings helpers.
 * It owns the main window, which only exists once LoadMainForm has run. StartVersionRequest and
 * InitMainForm dereference that window, so the start-up must call LoadMainForm before either of
 * them.
 */
#include "app/mainwindow/startup_services.h"

#include "app/export/agenda_export.h"
#include "app/settings/frmTerminologie.h"
#include "app/settings/time_zone_names.h"
#include "app/settings/user_id.h"

namespace mainwindow {

MainWindowStartup::MainWindowStartup(store::Planner& planner, forms::Services services,
                                     std::function<void(frmMain&)> onLoaded)
    : planner_(planner), services_(services), onLoaded_(std::move(onLoaded)) {
  // The handler captures the address of this object's own copy of the services, so write failures
  // reach a dialog only while this object lives.
  planner_.ShowWriteFailure = [dialogs = &services_.dialogs](const std::string& message) {
    dialogs->MsgBox(message, forms::kExclamation);
  };
}

void MainWindowStartup::ShowStartupFailure(const std::string& message) {
  services_.dialogs.MsgBox(message, forms::kCritical);
}

void MainWindowStartup::ShowDataFileNotice(const std::string& message) {
  services_.dialogs.MsgBox(message, forms::kExclamation);
}

std::string MainWindowStartup::GetWindowsTimeZoneName() {
  return settings::GetWindowsTimeZoneName(services_.clock);
}

// The table's zone, or the system's own where the table's would not keep the user's clock.
std::string MainWindowStartup::WindowsToIanaTimeZone(const std::string& windowsName) {
  return settings::PublishedTimeZone(windowsName, services_.clock);
}

std::string MainWindowStartup::GetUserId() { return settings::GetUserId(); }

const runtime::Clock& MainWindowStartup::Clock() { return services_.clock; }

void MainWindowStartup::LoadMainForm() {
  form_ = std::make_unique<frmMain>(planner_, services_);
  // Both hooks capture `this`, and the window they are set on is owned by this object, so they
  // cannot outlive what they capture.
  form_->ExportPdf = [this] {
    agendaexport::WritePDF(*form_, planner_.DataFolder, services_.dialogs, services_.shell);
  };
  form_->ShowSettings = [this] { ShowSettingsDialog(); };
  // The callback sees the window after its hooks are set and before LoadForm runs.
  if (onLoaded_) onLoaded_(*form_);
  form_->LoadForm();
}

void MainWindowStartup::StartVersionRequest() { form_->StartVersionRequest(); }

void MainWindowStartup::SetDefaultMousePointer() {
  services_.screen.SetMousePointer(forms::kDefaultPointer);
}

void MainWindowStartup::ShowSettingsDialog() {
  settings::frmTerminologie dialog(planner_, services_);
  services_.eventLoop.ShowModal(dialog);
}

void MainWindowStartup::InitMainForm() { form_->InitMainForm(); }

}  // namespace mainwindow
