# The write-off act of the Belarusian layout (codes 7, 8 and 35): the own organisation
# at the top, the act's header with the approval, subject and commission, the column
# captions, the group row, the first line, and the act's footer placed under the last
# line.
Page rptGRNGoodsB Width=595.5 Height=823.5 Orientation=1 Caption="Лист 1" Tag="1"
Defaults FontName="Liberation Sans" FontSize=8
Label lSign(2) Left=20.25 Top=6.75 Width=533.25 Height=15 Caption="" FontSize=12
Label lSign(3) Left=20.25 Top=22.5 Width=533.25 Height=15 Caption="" FontSize=12
Frame frHeaderMain Left=13.5 Top=38.25 Width=552 Height=158.25
  Label lbType Left=0 Top=0 Width=200 Height=15 Caption="" FontSize=9.75
  Label lbReport(0) Left=352 Top=0 Width=200 Height=15 Caption="Утвердждаю" FontSize=9.75 Alignment=1
  Label lbReport(1) Left=352 Top=15 Width=200 Height=15 Caption="Директор" FontSize=9.75 Alignment=1
  Line lnDirector X1=352 Y1=44 X2=440 Y2=44
  Label lbReport(3) Left=442 Top=31 Width=110 Height=15 Caption="Директор" FontSize=9.75 Alignment=1
  Label lbReport(7) Left=352 Top=47 Width=90 Height=15 Caption="Дата" FontSize=9.75 Alignment=1
  Label lbReport(5) Left=442 Top=47 Width=110 Height=15 Caption="Дата" FontSize=9.75 Alignment=1
  Label lbReport(6) Left=0 Top=66 Width=552 Height=18 Caption="АКТ списания материалов" FontSize=13.5 FontBold=True Alignment=2
  Label lbReport(2) Left=0 Top=84 Width=552 Height=34 Caption="" FontSize=13.5 Alignment=2
  Label lbReport(4) Left=0 Top=119 Width=552 Height=39 Caption="" FontSize=9.75 Alignment=2
End
Frame frHeader Left=22.5 Top=198 Width=533.25 Height=22.5
  Label lbReportF(20) Left=0.0 Top=0 Width=31.5 Height=22.5 Caption="№ п/п" FontSize=9.75 BorderStyle=1 Alignment=2
  Label lbReportF(21) Left=30.75 Top=0 Width=42 Height=22.5 Caption="Номер" FontSize=9.75 BorderStyle=1 Alignment=2
  Label lbReportF(2) Left=72.0 Top=0 Width=52.5 Height=22.5 Caption="Дата" FontSize=9.75 BorderStyle=1 Alignment=2
  Label lbReportF(22) Left=123.75 Top=0 Width=227.25 Height=22.5 Caption="Комплектующая" FontSize=9.75 BorderStyle=1 Alignment=2
  Label lbReportF(23) Left=350.25 Top=0 Width=43.5 Height=22.5 Caption="ед.изм." FontSize=9.75 BorderStyle=1 Alignment=2
  Label lbReportF(24) Left=393.0 Top=0 Width=47.25 Height=22.5 Caption="Кол-во" FontSize=9.75 BorderStyle=1 Alignment=2
  Label lbReportF(0) Left=439.5 Top=0 Width=45 Height=22.5 Caption="Цена" FontSize=9.75 BorderStyle=1 Alignment=2
  Label lbReportF(1) Left=483.75 Top=0 Width=49.5 Height=22.5 Caption="Сумма" FontSize=9.75 BorderStyle=1 Alignment=2
End
Label lbGroup1(0) Left=22.5 Top=220.5 Width=351 Height=18.75 Caption=" " BorderStyle=1 BackStyle=1 BackColor=&HE0E0E0& FontSize=9.75 FontBold=True
Label lbGroupS2(0) Left=372.75 Top=220.5 Width=90 Height=18.75 Caption=" " BorderStyle=1 BackStyle=1 BackColor=&HE0E0E0& FontSize=9.75 Alignment=2
Label lbGroupS1(0) Left=462.0 Top=220.5 Width=93.75 Height=18.75 Caption=" " BorderStyle=1 BackStyle=1 BackColor=&HE0E0E0& FontSize=9.75 Alignment=2
Label lbData1(0) Left=22.5 Top=238.5 Width=31.5 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData2(0) Left=53.25 Top=238.5 Width=42 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData3(0) Left=94.5 Top=238.5 Width=52.5 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData4(0) Left=146.25 Top=238.5 Width=227.25 Height=15 Caption=" " BorderStyle=1 Alignment=0
Label lbData5(0) Left=372.75 Top=238.5 Width=43.5 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData6(0) Left=415.5 Top=238.5 Width=47.25 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData7(0) Left=462.0 Top=238.5 Width=45 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData8(0) Left=506.25 Top=238.5 Width=49.5 Height=15 Caption=" " BorderStyle=1 Alignment=2
Frame frSign Left=22.5 Top=650 Width=533.25 Height=110 Visible=False
  Label lSign(4) Left=0 Top=36 Width=533.25 Height=30 Caption="Всего использовано материалов на сумму " FontSize=12
  Label lSign(0) Left=0 Top=66 Width=200 Height=16 Caption="Члены комиссии" FontSize=12
  Label lSign(1) Left=263.25 Top=66 Width=270.75 Height=16 Caption="Бухгалтер" FontSize=12
  Line lnSign(0) X1=263.25 Y1=82 X2=534 Y2=82
  Label lSign(5) Left=263.25 Top=86 Width=270.75 Height=16 Caption="Программист" FontSize=12
  Line lnSign(1) X1=263.25 Y1=102 X2=534 Y2=102
End
Frame fmFooter Left=20.25 Top=790 Width=533.25 Height=20
  Label lbFooterF(0) Left=0 Top=2 Width=250 Height=14 Caption=""
  Label lbFooterF(1) Left=283.25 Top=2 Width=250 Height=14 Caption="" Alignment=1
End
