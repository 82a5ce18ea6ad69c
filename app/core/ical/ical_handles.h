#pragma once

#include <libical/ical.h>

#include <QByteArray>

#include <memory>

namespace tickvale {

// Owners of what libical hands out to be freed by the caller.

struct IcalComponentFree {
  void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using IcalComponentPtr = std::unique_ptr<icalcomponent, IcalComponentFree>;

struct IcalRecurIteratorFree {
  void operator()(icalrecur_iterator* iterator) const { icalrecur_iterator_free(iterator); }
};
using IcalRecurIteratorPtr = std::unique_ptr<icalrecur_iterator, IcalRecurIteratorFree>;

// The text of a component as RFC 5545 lines; the *_r call leaves the buffer to us rather than
// to libical's ring of temporary strings.
inline QByteArray icalText(icalcomponent* component) {
  char* text = icalcomponent_as_ical_string_r(component);
  QByteArray bytes(text);
  icalmemory_free_buffer(text);
  return bytes;
}

}  // namespace tickvale
