/*
 * Sorts a request by exact comparison of its path and then its method, so a known path with
 * another method gives wrongMethod and not notFound.
 */
#include "http/request_route.h"

namespace tickvale::syncd {

RequestRoute RequestRoute::of(std::string_view method, std::string_view target) {
  // Without a '?', find returns npos and substr keeps the whole target.
  const std::string_view path = target.substr(0, target.find('?'));
  if (path == "/v1/sync" || path == "/sync/v1/sync") {
    return method == "POST" ? RequestRoute{RouteKind::sync}
                            : RequestRoute{RouteKind::wrongMethod, "POST"};
  }
  if (path == "/healthz") {
    return method == "GET" || method == "HEAD" ? RequestRoute{RouteKind::health}
                                               : RequestRoute{RouteKind::wrongMethod, "GET, HEAD"};
  }
  return RequestRoute{RouteKind::notFound};
}

}  // namespace tickvale::syncd
