#pragma once

#include <string_view>

namespace tickvale::syncd {

enum class RouteKind { sync, health, notFound, wrongMethod };

// Where a request goes, from its method and target alone.
struct RequestRoute {
  RouteKind kind = RouteKind::notFound;
  // The methods the path takes, for the Allow header of a wrong method.
  const char* allowed = nullptr;

  // The app's default address ends in "/sync", so both "/v1/sync" and "/sync/v1/sync" are the
  // sync endpoint; a query after the path is ignored.
  static RequestRoute of(std::string_view method, std::string_view target);
};

}  // namespace tickvale::syncd
