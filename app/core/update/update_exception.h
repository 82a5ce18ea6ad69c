#pragma once

#include <QString>

#include <exception>
#include <string>

namespace tickvale {

// An update failure. The code is a short text ("manifest", "signature", "version", "busy", or a
// code the host answered with) that selects the message the user sees.
class UpdateException : public std::exception {
 public:
  explicit UpdateException(QString code);

  const QString& code() const { return _code; }
  const char* what() const noexcept override { return _what.c_str(); }

 private:
  QString _code;
  std::string _what;
};

}  // namespace tickvale
