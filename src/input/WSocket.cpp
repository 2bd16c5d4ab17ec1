// Work in progress: bodies are being written.
#include "app/Unit1.h"

TWSocket::TWSocket(std::string name, SocketFactory& f) : name_(std::move(name)), factory_(f) {}
TWSocket::~TWSocket() = default;
void TWSocket::SetProto(const std::string& v) { proto_ = v; }
void TWSocket::SetAddr(const std::string& v) { addr_ = v; }
void TWSocket::SetPort(const std::string& v) { port_ = v; }
void TWSocket::Connect() {}
void TWSocket::Close() {}
std::string TWSocket::ReceiveStr() { return {}; }
