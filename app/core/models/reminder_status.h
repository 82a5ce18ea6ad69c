#pragma once

#include <QString>

#include <array>

namespace tickvale {

// Lifecycle of a reminder; stored by its value name in the status column.
enum class ReminderStatus { scheduled, sent, done, cancelled, note };

inline constexpr std::array kReminderStatuses{ReminderStatus::scheduled, ReminderStatus::sent,
                                              ReminderStatus::done, ReminderStatus::cancelled,
                                              ReminderStatus::note};

QString toString(ReminderStatus status);

// Exact, case-sensitive match of a stored name; anything else (also "") reads as scheduled,
// so a row with an unknown status stays visible in the active list.
ReminderStatus reminderStatusFromString(const QString& text);

}  // namespace tickvale
