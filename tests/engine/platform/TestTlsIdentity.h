#pragma once
// A throw-away certificate authority and a server certificate it signed for 127.0.0.1,
// made with OpenSSL when a test starts, so HTTPS tests need no files from outside.

#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <memory>
#include <string>

namespace engine::test {

struct OpenSslDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    void operator()(X509* cert) const { X509_free(cert); }
    void operator()(SSL_CTX* ctx) const { SSL_CTX_free(ctx); }
};

class TestTlsIdentity {
public:
    // The server certificate names `serverIp` as its only subject alternative name.
    explicit TestTlsIdentity(const std::string& serverIp = "127.0.0.1");

    // PEM text of the authority's certificate, for a client's CA bundle.
    std::string caPem() const;
    // A server context presenting the server certificate.
    std::unique_ptr<SSL_CTX, OpenSslDeleter> serverContext() const;

private:
    std::unique_ptr<EVP_PKEY, OpenSslDeleter> _caKey, _serverKey;
    std::unique_ptr<X509, OpenSslDeleter> _caCert, _serverCert;
};

} // namespace engine::test
