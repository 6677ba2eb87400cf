/*
 * Starts the hook programs for pass events through an optional ProcessLauncher and reports launch
 * failures and finished programs as station news. PassEvents remembers whether a pass is open,
 * together with that pass's facts. Because of this, Los acts only after an Aos, and it builds its
 * environment from the facts kept at AOS. Reaping is a separate call that reads whatever the
 * launcher returns.
 */
#include "station/pass_events.h"

namespace satwatch {
namespace {

// Nothing happens when no command is named, when there is no launcher, or when the command cannot
// be split. A Launch result of 0 is treated as failure, and its error text is said after the
// label.
void Start(ProcessLauncher* launcher, const std::string& label, const std::string& command,
           Environment environment, StationNews& news) {
  if (command.empty() || !launcher) return;
  const auto argv = SplitHookCommand(command);
  if (!argv) return;  // the reader refuses such a command
  std::string error;
  if (launcher->Launch(label, *argv, environment, error) == 0) news.Say(label + ": " + error);
}

}  // namespace

void PassEvents::Aos(ProcessLauncher* launcher, const RotatorConfig& config, const PassFacts& facts,
                     StationNews& news) {
  // A second Aos while a pass is open replaces the kept facts without running ONLOS for the first
  // pass.
  open_ = true;
  facts_ = facts;
  Start(launcher, "ONAOS", config.onAos, HookEnvironment("AOS", facts), news);
}

void PassEvents::Los(ProcessLauncher* launcher, const RotatorConfig& config,
                     std::string_view reason, StationNews& news) {
  // Repeated calls do nothing once the pass is closed, so each Aos is followed by at most one
  // ONLOS.
  if (!open_) return;
  open_ = false;
  Environment environment = HookEnvironment("LOS", facts_);
  // The reason is appended after the standard hook variables.
  environment.emplace_back("SATWATCH_REASON", std::string(reason));
  Start(launcher, "ONLOS", config.onLos, std::move(environment), news);
}

void PassEvents::Preposition(ProcessLauncher* launcher, const RotatorConfig& config,
                             const PassFacts& facts, StationNews& news) {
  Start(launcher, "ONPREPOSITION", config.onPreposition, HookEnvironment("PREPOSITION", facts),
        news);
}

void ReportEndedPrograms(ProcessLauncher* launcher, StationNews& news) {
  if (!launcher) return;
  // Every ended program is reported with its exit status; the first line of its output is added
  // only for a nonzero status.
  for (const ProcessEnd& end : launcher->Reap()) {
    news.Say(end.label + ": exit " + std::to_string(end.exitStatus));
    if (end.exitStatus != 0) news.Say(end.firstLine);
  }
}

}  // namespace satwatch
