#pragma once
// The words shared by the player probe and the player-control protocol: the control server's name and
// the request and reply words the protocol's request handler understands.

namespace KvProtocol {

// The player's control server is named ServerNamePrefix followed by a window id.
inline constexpr char ServerNamePrefix[] = "TvkServer_";
inline constexpr char DefaultWindowId[] = "ENE879533518";

namespace Query {
    inline constexpr char GetAutostart[] = "GET_AUTOSTART";
    inline constexpr char GetDataDir[] = "GET_DATADIR";
    inline constexpr char GetName[] = "GET_NAME";
    inline constexpr char GetPlayingStatus[] = "GET_PLAYINGSTATUS";
    inline constexpr char GetRect[] = "GET_RECT";
    inline constexpr char GetRunning[] = "GET_RUNNING";
} // namespace Query

namespace Command {
    inline constexpr char MoveToScreen[] = "MOVE_TO_SCREEN";
    inline constexpr char Pause[] = "PAUSE";
    inline constexpr char Quit[] = "QUIT";
    inline constexpr char Reload[] = "RELOAD";
    inline constexpr char Start[] = "START";
    inline constexpr char Stop[] = "STOP";
    inline constexpr char SetAutostart[] = "SET_AUTOSTART";
    inline constexpr char SetDataDir[] = "SET_DATADIR";
    inline constexpr char SetName[] = "SET_NAME";
    inline constexpr char SetPos[] = "SET_POS";
    inline constexpr char SetRect[] = "SET_RECT";
    inline constexpr char SetSize[] = "SET_SIZE";
    inline constexpr char SetWindowPinning[] = "SET_WINDOWPINNING";
    inline constexpr char SetWindowState[] = "SET_WINDOWSTATE";
} // namespace Command

// Names of the replies to commands.
namespace CommandReply {
    inline constexpr char Autostart[] = "RES_AUTOSTART";
    inline constexpr char DataDir[] = "RES_DATADIR";
    inline constexpr char MoveToScreen[] = "RES_MOVE_TO_SCREEN";
    inline constexpr char Name[] = "RES_NAME";
    inline constexpr char Pause[] = "RES_PAUSE";
    inline constexpr char Pos[] = "RES_POS";
    inline constexpr char Quit[] = "RES_QUIT";
    inline constexpr char Rect[] = "RES_RECT";
    inline constexpr char Reload[] = "RES_RELOAD";
    inline constexpr char Size[] = "RES_SIZE";
    inline constexpr char Start[] = "RES_START";
    inline constexpr char Stop[] = "RES_STOP";
    inline constexpr char WindowPinning[] = "RES_WINDOWPINNING";
    inline constexpr char WindowState[] = "RES_WINDOWSTATE";
} // namespace CommandReply

// Names of the replies to queries.
namespace QueryReply {
    inline constexpr char Autostart[] = "RET_AUTOSTART";
    inline constexpr char DataDir[] = "RET_DATADIR";
    inline constexpr char Name[] = "RET_NAME";
    inline constexpr char PlayingStatus[] = "RET_PLAYINGSTATUS";
    inline constexpr char Rect[] = "RET_RECT";
    inline constexpr char Running[] = "RET_RUNNING";
} // namespace QueryReply

// Reply codes and values.
namespace Reply {
    inline constexpr char Accepted[] = "ACT";
    inline constexpr char Rejected[] = "REJ";
    inline constexpr char Undefined[] = "UNDEFINED";
    inline constexpr char TrueValue[] = "true";
    inline constexpr char FalseValue[] = "false";
} // namespace Reply

} // namespace KvProtocol
