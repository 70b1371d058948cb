// Times a standard .NET writer and reader on the graph a 3,000-sample ghost recording
// holds, the same graph bench_serializer's BM_GhostWriteRead/3000 writes and reads.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

public class Ghost {
  [Serializable]
  public class GhostingData {
    public string vehicleName = "dirt_bike";
    public List<float> bodyPosX, bodyPosY, bodyRotX, bodyRotY, bodyRotZ, bodyRotW, wheelRotZ, time;
  }
}

public static class NrbfPeer {
  const int Samples = 3000;
  const float SampleSeconds = 0.24f;

  static float Sample(int list, int i) {
    float t = i * SampleSeconds;
    switch (list) {
      case 0: return 8.0f * t;
      case 1: return 2.0f + (float)Math.Sin(t * 0.3f);
      case 5: return (float)Math.Cos(t * 0.1f);
      case 6: return (t * 360.0f) % 360.0f;
      case 7: return t;
      default: return 0.1f * (float)Math.Sin(t + list);
    }
  }

  static List<float> Series(int list) {
    var values = new List<float>(Samples);
    for (int i = 0; i < Samples; ++i) values.Add(Sample(list, i));
    return values;
  }

  public static void Main(string[] args) {
    int rounds = args.Length > 0 ? int.Parse(args[0]) : 2000;
    var ghost = new Ghost.GhostingData {
      bodyPosX = Series(0), bodyPosY = Series(1), bodyRotX = Series(2), bodyRotY = Series(3),
      bodyRotZ = Series(4), bodyRotW = Series(5), wheelRotZ = Series(6), time = Series(7)
    };
    var formatter = new BinaryFormatter();
    var times = new double[rounds];
    long bytes = 0;
    for (int warm = 0; warm < 200; ++warm) RoundTrip(formatter, ghost, out bytes);
    for (int r = 0; r < rounds; ++r) {
      var watch = Stopwatch.StartNew();
      RoundTrip(formatter, ghost, out bytes);
      times[r] = watch.Elapsed.TotalMilliseconds * 1000.0;
    }
    Array.Sort(times);
    Console.WriteLine("peer_write_read_median_us {0:F1} bytes {1}", times[rounds / 2], bytes);
  }

  static void RoundTrip(BinaryFormatter formatter, Ghost.GhostingData ghost, out long bytes) {
    using (var stream = new MemoryStream()) {
      formatter.Serialize(stream, ghost);
      bytes = stream.Length;
      stream.Position = 0;
      var back = (Ghost.GhostingData)formatter.Deserialize(stream);
      if (back.time.Count != Samples) throw new InvalidDataException("round trip lost samples");
    }
  }
}
