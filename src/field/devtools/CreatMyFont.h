// A placeholder left for the developer's tools; it holds nothing.
#pragma once

class CreatMyFont {};
