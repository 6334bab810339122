# The barcode dictionary (45): one numbered row per worker, recommendation or
# specification type with its name and the bars of its service code, read by the
# barcode work mode. Places in twips.
Page rptDictBarCodes Width=11910 Height=16470 Orientation=1 Caption="Лист 1" Tag="1" ScaleMode=1
Defaults FontName="Liberation Sans" FontSize=9
Label lbReport Left=450 Top=180 Width=10695 Height=540 Caption="Штрих-коды" FontSize=18 Alignment=2
Frame fmHeader Left=495 Top=720 Width=10710 Height=555
  Label lbReportF(20) Left=0 Top=180 Width=450 Height=360 Caption="№" BorderStyle=1 Alignment=2
  Label lbReportF(21) Left=440 Top=180 Width=3310 Height=360 Caption="Название" BorderStyle=1 Alignment=2
  Label lbReportF(1) Left=3735 Top=180 Width=6930 Height=360 Caption="Штрих-код" BorderStyle=1 Alignment=2
End
Label lbData1(0) Left=495 Top=1260 Width=450 Height=1425 Caption=" " BorderStyle=1 Alignment=2 FontSize=9.75
Label lbData2(0) Left=930 Top=1260 Width=3315 Height=1425 Caption=" " BorderStyle=1 FontSize=12
Label lbData3(0) Left=4230 Top=1260 Width=6915 Height=1425 Caption=" " BorderStyle=1
Shape shBC(0) Left=4230 Top=1260 Width=60 Height=285 Visible=False
Frame fmFooter Left=1230 Top=15360 Width=9930 Height=600
  Label lbFooterF(0) Left=0 Top=120 Width=4500 Height=315 Caption="Print time"
  Label lbFooterF(1) Left=5400 Top=120 Width=4500 Height=315 Caption="Pages" Alignment=1
End
