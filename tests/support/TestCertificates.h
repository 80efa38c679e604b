#pragma once
// Self-signed certificates made at test time (OpenSSL), written as PEM files into a folder.
#include <string>
#include <vector>

namespace testsupport {

struct TestCertificate {
  std::string certFile;
  std::string keyFile;
};

// A self-signed certificate naming `dnsNames` and `ipAddresses` in its subject alternative names.
TestCertificate MakeSelfSignedCertificate(const std::string& folder, const std::string& stem,
                                          const std::vector<std::string>& dnsNames,
                                          const std::vector<std::string>& ipAddresses);

}  // namespace testsupport
