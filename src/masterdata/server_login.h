#pragma once

struct DatabaseServer;
struct DataPaths;
class DialogTexts;
class MessagePort;

// Signing in to the server of a data folder whose databases live there.
// When the server wants a password that neither the user's password file
// nor this program's memory holds, the user is asked for it (three tries at
// most) and it is kept in the program's memory only, for every connection to
// that server as that user. A failure that is not about the password is
// left to the database to report when it opens.
namespace ServerLogin {

enum class Outcome {
    NoServer,  // the folder's databases are files
    Reached,   // the server takes the login
    Cancelled, // the user gave no password
    Failed,    // the server could not be reached, or refused every password
};

Outcome signIn(const DataPaths &paths, MessagePort &port, const DialogTexts &texts);
Outcome signIn(const DatabaseServer &server, MessagePort &port, const DialogTexts &texts);

} // namespace ServerLogin
