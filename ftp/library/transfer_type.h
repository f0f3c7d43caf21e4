// The transfer type of a file: downloads by the remote name's extension, uploads by the local
// file's extension and, failing that, by what the file holds.
#pragma once

// transfer_ascii or transfer_binary; direction_upload or direction_download.
int TransferTypeFor(const char *name, int direction);
