#pragma once

#include <QString>

#include <exception>
#include <string>

namespace tickvale {

// An update failure. The code is a short text ("manifest", "signature", "version", "busy", or a
// code the host answered with) that selects the message the user sees. The reason, when there
// is one, says which rule failed, for the developer who signs or checks a release.
class UpdateException : public std::exception {
 public:
  explicit UpdateException(QString code, QString reason = {});

  const QString& code() const { return _code; }
  const QString& reason() const { return _reason; }
  const char* what() const noexcept override { return _what.c_str(); }

 private:
  QString _code;
  QString _reason;
  std::string _what;
};

}  // namespace tickvale
